#pragma once

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/PostingCode.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentListWindow.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"

#include <QTableView>

// The list of a validation kind (the receivable and the payable one): the validations of a period of all or
// one partner, newest number first. Insert / New opens the entry window for a new validation (add right of the
// module), Enter / Edit / a double click the current one (edit right); F3 chooses the period and partner; F6
// shows the cash notes the finance side booked against the current validation (the drill-down
// "frmShowValidasi" in the declared mode, once that window is registered).
//
// Delete: nothing on an empty list; the delete right; dated on or before the close date: "Transaksi Periode ini
// Telah ditutup...!!!"; posted: refused with "Transaksi ini telah mengalami posting data...!!!"; on or before the lock date only with right 3 of
// INV_CLOSE; taken over by the finance side (Data::isPost): refused with the kind's message; then
// "Delete This '<number>' PaymentNo ?".
//
// Print: right 4 and a row; the kind's note (printWords) of the current validation, with the company, the operator
// and the validation's remark.
// Posting and Un Post: a row and right 5, then the day's access code ("Pass : " under "Posting" or "Un
// Posting", PostingCode; a wrong one is refused with "Pass salah, proses
// dibatalkan...!!!", a cancelled box ends without a word); then the kind posts the current
// validation (postCurrent).
template <class Data, class Entry>
class ValidationListWindowOf : public DocumentListWindowOf<Data, Entry> {
public:
    struct Setup {
        QString caption;     // also the period dialog's title
        QString module;      // the rights module
        QString drillMode;   // frmShowValidasi's mode
        QString toolTip;     // the grid's
        QString takenOverText;
    };

    explicit ValidationListWindowOf(const Setup& setup)
        : DocumentListWindowOf<Data, Entry>({.caption = setup.caption,
                                             .rightsModule = setup.module,
                                             .search = MasterList::Search::Seek,
                                             .enter = MasterList::GridAction::Edit,
                                             .doubleClick = MasterList::GridAction::Edit}),
          m_setup(setup)
    {
        this->tlbMenu->addSeparator();
        this->tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
        this->tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
        this->tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
        this->tdbGrid->setToolTip(setup.toolTip);
    }

    void PrintValidation()
    {
        if (!oSystem->AllowAccess(m_setup.module, 4, true) || !this->hasRow())
            return;
        this->getData();
        // The company on top, the operator under "Dibuat oleh" and the validation's remark.
        const PrintWords words = printWords();
        documents::PrintJob job;
        job.number = this->dataClass()->NoFaktur;
        job.templateName = words.templateName;
        job.caption = words.caption;
        job.parameters = {{QStringLiteral("PT"), sReportCompany},
                          {words.madeByParameter, oSystem->userid},
                          {QStringLiteral("Keterangan"), this->dataClass()->Uraian}};
        documents::DocumentServices::print(job);
    }

    void PostWithCode(bool post)
    {
        if (!this->hasRow() || !oSystem->AllowAccess(m_setup.module, 5, true))
            return;
        if (!PostingCode::ask(post ? QStringLiteral("Posting") : QStringLiteral("Un Posting")))
            return;
        postCurrent(post);
    }

protected:
    // The print rows of `templateName`: the print-data query `open` on the validation's number; registered once.
    static void registerValidationRows(const QString& templateName, void (clsReport::*open)())
    {
        if (documents::DocumentServices::hasRows(templateName))
            return;
        documents::DocumentServices::registerRows(templateName, [open](const QString& number) {
            auto report = std::make_shared<clsReport>();
            report->setFaktur(number);
            ((*report).*open)();
            return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
        });
    }

    // The current validation posted (true) or unposted once the code was given.
    virtual void postCurrent(bool post) = 0;
    // What the kind's validation note is printed on: its template, the job's caption and the name its template
    // gives the operator's parameter.
    struct PrintWords {
        QString templateName;
        QString caption;
        QString madeByParameter;
    };
    virtual PrintWords printWords() const = 0;

    void onToolbarButton(const QString& key) override
    {
        if (key == QLatin1String("Print"))
            PrintValidation();
        else if (key == QLatin1String("Posting"))
            PostWithCode(true);
        else if (key == QLatin1String("UnPost"))
            PostWithCode(false);
    }
    bool refuseDelete() override
    {
        if (DocumentListWindow::refuseDelete())
            return true;
        if (Data::isPost(this->dataClass()->NoFaktur)) {
            oSystem->SayAlert(m_setup.takenOverText);
            return true;
        }
        return false;
    }
    QString deleteQuestion() const override
    {
        return QStringLiteral("Delete This '") + this->dataClass()->NoFaktur + QStringLiteral("' PaymentNo ?");
    }
    bool deleteChecksCloseDate() const override { return true; }
    QString periodTitle() const override { return m_setup.caption; }

    QList<DocumentListWindow::ListKey> listKeys() override
    {
        return {{Qt::Key_F3, DocumentListWindow::Browser, [this] { this->showPeriod(); }, {}, QStringLiteral("Pilih periode")},
                this->drillDownKey(Qt::Key_F6, DocumentListWindow::Browser, m_setup.drillMode)};
    }

    const Setup m_setup;
};
