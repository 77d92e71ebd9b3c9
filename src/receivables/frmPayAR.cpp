#include "receivables/frmPayAR.h"

#include "core/Globals.h"
#include "core/OpenerRegistry.h"
#include "core/PostingCode.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentServices.h"
#include "platform/ui/ToolBar.h"
#include "printing/clsReport.h"
#include "receivables/PayARSave.h"

#include <QTableView>

frmPayAR::frmPayAR()
    : DocumentListWindowOf({.caption = QStringLiteral("Validasi Piutang"),
                            .rightsModule = QStringLiteral("INV_VALIDASI_AR"),
                            .search = Search::Seek,
                            .enter = GridAction::Edit,
                            .doubleClick = GridAction::Edit})
{
    setObjectName(QStringLiteral("frmPayAR"));
    tlbMenu->addSeparator();
    tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
    tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
    tdbGrid->setToolTip(QStringLiteral("F6=View Kas"));
}

frmPayAR::~frmPayAR() = default;

QList<DocumentListWindow::ListKey> frmPayAR::listKeys()
{
    return {{Qt::Key_F3, Browser, [this] { showPeriod(); }, {}},
            {Qt::Key_F6, Browser,
             [this] {
                 if (!hasRow())
                     return;
                 getData();
                 OpenerRegistry::instance().open(QStringLiteral("frmShowValidasi"),
                                                 {{QStringLiteral("mode"), QStringLiteral("V_AR")},
                                                  {QStringLiteral("code"), dataClass()->NoFaktur}});
             },
             QStringLiteral("frmShowValidasi")}};
}

void frmPayAR::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Print"))
        PrintValidation();
    else if (key == QLatin1String("Posting"))
        PostWithCode(true);
    else if (key == QLatin1String("UnPost"))
        PostWithCode(false);
}

bool frmPayAR::refuseDelete()
{
    if (DocumentListWindow::refuseDelete())
        return true;
    if (clsPayAR::isPost(dataClass()->NoFaktur)) {
        oSystem->SayAlert(receivables::takenOverText());
        return true;
    }
    return false;
}

QString frmPayAR::deleteQuestion() const
{
    return QStringLiteral("Delete This '") + dataClass()->NoFaktur + QStringLiteral("' PaymentNo ?");
}

void frmPayAR::PrintValidation()
{
    if (!oSystem->AllowAccess(QStringLiteral("INV_VALIDASI_AR"), 4, true) || !hasRow())
        return;
    getData();
    documents::PrintJob job;
    job.templateName = QStringLiteral("Validasi");
    job.caption = QStringLiteral("Laporan Nota Validasi");
    job.number = dataClass()->NoFaktur;
    documents::DocumentServices::print(job);
}

void frmPayAR::PostWithCode(bool post)
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_VALIDASI_AR"), 5, true))
        return;
    if (!PostingCode::ask(post ? QStringLiteral("Posting") : QStringLiteral("Un Posting")))
        return;
    PostRange(post);
}

void frmPayAR::registerPrints()
{
    using documents::DocumentServices;
    if (DocumentServices::hasRows(QStringLiteral("Validasi")))
        return;
    DocumentServices::registerRows(QStringLiteral("Validasi"), [](const QString& number) {
        auto report = std::make_shared<clsReport>();
        report->setFaktur(number);
        report->OpenValidasi();
        return std::shared_ptr<const db::Recordset>(report, report->DataSource(0));
    });
}
