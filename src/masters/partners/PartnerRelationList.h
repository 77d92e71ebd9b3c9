#pragma once

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/clsSystem.h"
#include "masters/partners/PartnerRelation.h"
#include "masters/partners/clsBP.h"
#include "masters/partners/frmBPIn.h"
#include "masters/partners/frmLookBP.h"
#include "masters/pattern/MasterListWindow.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QTableView>

#include <memory>

// The suppliers or customers of the login company and location, as browser (ShowMe) and picker (ShowLookUp,
// opened on the caller's partner, searched by query). New links partners through frmLookBP (add right of the
// window's module); Detail (Enter, "Detail") edits the shared partner in frmBPIn; Delete ends the link after
// the guard and the question. F5 / F6 open the settlement and item history through the registry
// (frmShowLunas), each key working only once a window is registered for it; further buttons likewise.
//
// Kind gives: kind letter, caption, module, delete word, guard, the F5 / F6 modes and their view rights.
template <class Data>
class PartnerRelationList : public MasterListWindow {
public:
    struct Kind {
        QString letter, caption, module, word;
        QList<Use> inUse;
        QString f5Mode, f5Module, f6Mode, f6Module;
    };

    explicit PartnerRelationList(const Kind& kind)
        : MasterListWindow({.caption = kind.caption,
                            .rightsModule = kind.module,
                            .editRight = -1,
                            .search = Search::Filter,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Pick,
                            .inUse = kind.inUse,
                            .inUseAlert = QStringLiteral(
                                "Master Data ini telah digunakan ditransaksi, Data ini tidak dapat dihapus lagi...!!!")}),
          m_kind(kind)
    {
        if (QAction* a = tlbMenu->button(QStringLiteral("Edit")))
            a->setText(QStringLiteral("Detail"));
        tdbGrid->setToolTip(QStringLiteral("F5=Pelunasan, F6=Transaksi"));
    }

    Data* dataClass() const { return static_cast<Data*>(data()); }
    frmLookBP* linkWindow() const { return m_look.get(); }
    frmBPIn* partnerEntry() const { return m_entry.get(); }

    // Picker on the caller's data class, opened on the partner `key` (the caller's typed code). A picker that
    // is open already lists anew for the new key.
    void ShowLookUp(Data* callerData, const QVariant& key)
    {
        if (isOpen() && isPicker() && data()) {
            dataClass()->setCode(key.toString());
            loadList();
            if (cboSort && cboSort->count() > 1)
                cboSort->setCurrentIndex(1);
            endLoading();
        } else if (!isOpen()) {
            callerData->setCode(key.toString());
        }
        lookUpOn(callerData, key);
    }

protected:
    std::unique_ptr<MasterData> createData() const override { return std::make_unique<Data>(); }
    void createEntry() override
    {
        m_bp = std::make_unique<clsBP>();
        m_entry.reset(new frmBPIn());
        m_look.reset(new frmLookBP());
        QObject::connect(m_look.get(), &frmLookBP::MeClose, this, [this](bool linked) {
            if (linked)
                RefreshData();
        });
    }
    void releaseEntry() override
    {
        m_look.reset();
        if (m_bp)
            m_bp->CloseData();
        m_bp.reset();
        m_entry.reset();
    }
    void showEntry(bool isNew) override
    {
        if (isNew) {
            m_look->ShowMe(m_kind.letter);
            return;
        }
        dataClass()->GetData();
        m_bp->FindData(dataClass()->code());
        m_entry->ShowMe(m_bp.get(), false);
    }
    void deleteData() override { dataClass()->DeleteData(); }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + dataClass()->code() + QStringLiteral("' ") + m_kind.word + QStringLiteral(" ?");
    }
    void openData() override
    {
        if (isPicker())
            dataClass()->OpenDataLookUp(QString());
        else
            dataClass()->OpenData();
    }
    void openWithCondition(const MasterData::Sql& condition) override { dataClass()->OpenDataLookUp(condition); }
    Search searchForm() const override { return isPicker() ? Search::Query : Search::Filter; }

    void onLoad() override
    {
        MasterListWindow::onLoad();
        if (isPicker() && cboSort && cboSort->count() > 1)
            cboSort->setCurrentIndex(1);
    }

    bool onGridKey(int key) override
    {
        if (key == Qt::Key_F5)
            openByRegistry(QStringLiteral("frmShowLunas"), m_kind.f5Mode, m_kind.f5Module, 3);
        else if (key == Qt::Key_F6)
            openByRegistry(QStringLiteral("frmShowLunas"), m_kind.f6Mode, m_kind.f6Module, 3);
        else
            return false;
        return true;
    }

    // Opens a window of a later library on the current row's code, with the view (or given) right of
    // `module`; nothing on a list at its end or while nobody has registered the window.
    void openByRegistry(const QString& window, const QString& mode, const QString& module, int right)
    {
        OpenerRegistry& reg = OpenerRegistry::instance();
        if (!reg.has(window) || !data() || dataClass()->Eof())
            return;
        if (!oSystem->AllowAccess(module, right, true))
            return;
        dataClass()->GetData();
        reg.open(window, {{QStringLiteral("mode"), mode}, {QStringLiteral("code"), dataClass()->code()}});
    }

    Kind m_kind;
    std::unique_ptr<clsBP> m_bp;
    ui::WindowPtr<frmBPIn> m_entry;
    ui::WindowPtr<frmLookBP> m_look;
};
