#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentListWindow.h"
#include "masters/pattern/ApprovalGuard.h"
#include "platform/ui/ToolBar.h"
#include "service/ServiceListSetup.h"

#include <QMenu>
#include <QTableView>
#include <QToolButton>

// The list of one kind of service document, set up from its ServiceListSetup: browser of a period (F3 the
// period and customer), and with ListUse::BrowserAndPicker the picker other entry windows open.
//
// Toolbar: New, Edit, Delete, Refresh, Print (a menu where the kind has several prints), Posting, Un Post and,
// for the kinds with approval, Approve and Un Appr. Delete: a posted document is refused with "Transaksi ini telah mengalami posting data...!!!"; for the kinds
// but the intake the close and lock dates refuse; a document a later one names is refused with our message
// (the chain's inner joins would otherwise hide the later documents everywhere). Posting goes over a range
// through the posting dialog, its date tests only for the intake. A print posts its document only after a real
// print (a flag, no posting gate). F9 on the diagnosis list cancels or restores.
template <class Data, class Entry, ListUse use = ListUse::BrowserOnly>
class ServiceListWindowOf : public DocumentListWindowOf<Data, Entry, use> {
    using Base = DocumentListWindowOf<Data, Entry, use>;

public:
    explicit ServiceListWindowOf(const ServiceListSetup& setup)
        : Base({.caption = setup.caption,
                .rightsModule = setup.module,
                .editRight = -1,
                .toolbar = true,
                .search = MasterList::Search::Seek,
                .enter = MasterList::GridAction::Edit,
                .doubleClick = setup.doubleClickEdits ? MasterList::GridAction::Edit : MasterList::GridAction::Nothing,
                .recordset = 0,
                .deleteWord = QString(),
                .inUse = {},
                .inUseAlert = QString()}),
          m_setup(setup)
    {
        QAction* print = this->tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
        if (setup.prints.size() > 1) {
            m_printMenu = new QMenu(this);
            m_printMenu->setObjectName(QStringLiteral("mnuPrint"));
            for (const ServicePrint& p : setup.prints) {
                QAction* a = m_printMenu->addAction(p.menuText);
                a->setObjectName(p.key);
                QObject::connect(a, &QAction::triggered, this, [this, p] { Print(p); });
            }
            print->setMenu(m_printMenu);
            if (auto* b = qobject_cast<QToolButton*>(this->tlbMenu->widgetForAction(print)))
                b->setPopupMode(QToolButton::InstantPopup);
        }
        this->tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
        this->tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
        if (!setup.approval.module.isEmpty()) {
            this->tlbMenu->addButton(QStringLiteral("Approve"), QStringLiteral("Approve"));
            this->tlbMenu->addButton(QStringLiteral("UnApprove"), QStringLiteral("Un Appr"));
        }
        this->tdbGrid->setToolTip(setup.gridTip);
    }

    QMenu* printMenu() const { return m_printMenu; }

    // The print of the current document (a menu's entry asks its question first, even on an empty list).
    void Print(const ServicePrint& p)
    {
        if (!p.question.isEmpty() && !oSystem->AskDialog(p.question))
            return;
        if (!this->hasRow() || !oSystem->AllowAccess(m_setup.module, 4, true))
            return;
        this->getData();
        if (service::printDocument(*this->dataClass(), p))
            this->RefreshData();
    }

    // Approves (true) or withdraws an approval of the current document.
    void Approve(bool approve)
    {
        if (!this->hasRow())
            return;
        this->getData();
        Data& d = *this->dataClass();
        if (!approve && d.Posted) {
            DocumentListWindow::refusePosted();  // a posted document keeps its approval
            return;
        }
        if (!m_setup.approval.confirmed(approve, d.ApproveBy))
            return;
        if (d.Approve(approve, d.approvalSeen()) == ApprovalGuard::Result::Done)
            this->RefreshData();
    }

protected:
    QString caption() const override { return m_setup.caption; }
    QString periodTitle() const override { return m_setup.periodTitle; }
    QString deleteQuestion() const override { return m_setup.deleteQuestion.arg(this->rowNumber()); }
    bool deleteChecksCloseDate() const override { return m_setup.deleteDateChecks; }
    DocumentListWindow::PostingRange postingRange() const override
    {
        return {.module = m_setup.module, .linkAccounts = {}, .accountsBeforeRight = false, .noCheckClose = !m_setup.postDateChecks};
    }
    bool refuseDelete() override
    {
        if (m_setup.deleteDateChecks) {
            if (DocumentListWindow::refuseDelete())
                return true;
        } else if (this->rowPosted()) {
            return DocumentListWindow::refusePosted();  // the intake tests no date
        }
        return service::refusedAsNamed(*this->dataClass());
    }
    QList<DocumentListWindow::ListKey> listKeys() override
    {
        QList<DocumentListWindow::ListKey> keys{{Qt::Key_F3, DocumentListWindow::Browser, [this] { this->showPeriod(); }, {}, QStringLiteral("Pilih periode")}};
        if (m_setup.cancel)
            keys.append({Qt::Key_F9, DocumentListWindow::Both, [this] { cancelOrRestore(); }, {}, QStringLiteral("Batal / kembalikan")});
        return keys;
    }
    void onToolbarButton(const QString& key) override
    {
        if (key == QLatin1String("Posting") || key == QLatin1String("UnPost"))
            this->PostRange(key == QLatin1String("Posting"));
        else if (key == QLatin1String("Approve") || key == QLatin1String("UnApprove"))
            Approve(key == QLatin1String("Approve"));
        else if (key == QLatin1String("Print") && m_setup.prints.size() == 1)
            Print(m_setup.prints.first());
    }
    // F9 on the diagnosis list; the record class leaves one a work order names alone.
    virtual void cancelOrRestore() {}

    const ServiceListSetup& m_setup;

private:
    QMenu* m_printMenu = nullptr;
};
