#include "purchasing/frmBeli.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/clsSystem.h"
#include "costing/frmPost.h"
#include "documents/pattern/DocumentServices.h"
#include "masters/reference/clsCurrency.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ToolBar.h"
#include "printing/mdlTerbilang.h"

#include <QTableView>

frmBeli::frmBeli()
    : DocumentListWindow({.caption = QStringLiteral("Penerimaan Barang"),
                          .rightsModule = QStringLiteral("INV_BELI"),
                          .editRight = -1,
                          .search = Search::Seek,
                          .enter = GridAction::Edit,
                          .doubleClick = GridAction::Edit,
                          .deleteWord = QStringLiteral("Invoice")})
{
    setObjectName(QStringLiteral("frmBeli"));
    tlbMenu->addButton(QStringLiteral("Print"), QStringLiteral("Print"));
    tlbMenu->addButton(QStringLiteral("Posting"), QStringLiteral("Posting"));
    tlbMenu->addButton(QStringLiteral("UnPost"), QStringLiteral("Un Post"));
    tdbGrid->setToolTip(QStringLiteral("F3 = Periode, F5 = Change Transaction Number"));
}

frmBeli::~frmBeli() = default;

void frmBeli::ShowOrderBeli(const QString& orderNo)
{
    m_orderNo = orderNo;
    ShowMe();
}

std::unique_ptr<MasterData> frmBeli::createData() const
{
    auto d = std::make_unique<clsBeli>();
    d->Periode1 = d->Periode2 = oSystem->today();
    d->ID.clear();
    d->Tipe = QStringLiteral("B");
    if (!m_orderNo.isEmpty()) {
        d->Form_LookUp = true;
        d->ORDERNO = m_orderNo;
    }
    return d;
}

void frmBeli::onLoad()
{
    m_post = std::make_unique<frmPost>(this);
    connect(m_post.get(), &frmPost::MeClose, this, &frmBeli::postClosed);
    DocumentListWindow::onLoad();
}

QString frmBeli::caption() const
{
    if (m_orderNo.isEmpty())
        return QStringLiteral("Penerimaan Barang");
    return QStringLiteral("Penerimaan Barang - [ ") + m_orderNo + QStringLiteral(" ]");
}

void frmBeli::onUnload()
{
    m_post.reset();
    DocumentListWindow::onUnload();
}

void frmBeli::openData()
{
    if (dataClass()->Form_LookUp)
        dataClass()->OpenDataLookUp();
    else
        dataClass()->OpenData();
}

void frmBeli::afterBind()
{
    // The amount column only for the operator who may post payables.
    tdbGrid->setColumnHidden(6, !oSystem->AllowAccess(QStringLiteral("INV_AP"), 5, false));
}

void frmBeli::createEntry()
{
    m_entry.reset(new frmBeliIn());
    connect(m_entry.get(), &frmBeliIn::MeClose, this, [this](bool saved) {
        if (saved && isOpen())
            RefreshData();
    });
}

bool frmBeli::refuseDelete()
{
    if (rowDate() <= dCloseDate) {
        oSystem->SayAlert(QStringLiteral("Transaksi Periode ini Telah ditutup...!!!"));
        return true;
    }
    return DocumentListWindow::refuseDelete();
}

QList<DocumentListWindow::ListKey> frmBeli::listKeys()
{
    return {
        {Qt::Key_F3, Both, [this] { showPeriod(); }, {}},
        {Qt::Key_F5, Both,
         [this] {
             if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_GEN_GL"), 3, false))
                 return;
             getData();
             if (dataClass()->Tanggal <= dCloseDate)
                 return;
             OpenerRegistry::instance().open(QStringLiteral("frmCHFaktur"),
                                             {{QStringLiteral("R_Tipe"), QStringLiteral("B")},
                                              {QStringLiteral("R_Table"), QStringLiteral("B")},
                                              {QStringLiteral("R_NoFaktur"), dataClass()->NoFaktur}},
                                             [this](bool changed, const QVariantMap&) {
                                                 if (changed && isOpen())
                                                     RefreshData();
                                             });
         },
         QStringLiteral("frmCHFaktur")},
    };
}

void frmBeli::onToolbarButton(const QString& key)
{
    if (key == QLatin1String("Print"))
        PrintBeli();
    else if (key == QLatin1String("Posting"))
        PostRange(true);
    else if (key == QLatin1String("UnPost"))
        PostRange(false);
    else
        DocumentListWindow::onToolbarButton(key);
}

void frmBeli::periodValues(QDate* from, QDate* to, QString* partner) const
{
    *from = dataClass()->Periode1;
    *to = dataClass()->Periode2;
    *partner = dataClass()->ID;
}

void frmBeli::applyPeriod(const QDate& from, const QDate& to, const QString& partner)
{
    dataClass()->Periode1 = from;
    dataClass()->Periode2 = to;
    dataClass()->ID = partner;
    dataClass()->OpenData();
    if (oSystem->IsError())
        return;
    rebind();
}

void frmBeli::PostRange(bool xPost)
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_BELI"), 5, true))
        return;
    LinkAccounts::refresh();
    for (const char* key : {"HUTANG", "DISCBELI", "PEMBELIAN", "PPNMASUKAN"})
        if (LinkAccounts::account(QString::fromLatin1(key)).trimmed().isEmpty()) {
            oSystem->SayAlert(QStringLiteral("Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!"));
            return;
        }
    getData();
    m_post->setFaktur1(dataClass()->NoFaktur);
    m_post->setFaktur2(dataClass()->NoFaktur);
    m_post->setDate1(dataClass()->Tanggal);
    m_post->setDate2(dataClass()->Tanggal);
    m_post->ShowMe(xPost);
}

void frmBeli::postClosed(bool xReturn, bool xPost)
{
    if (!xReturn || !data())
        return;
    clsBeli* b = dataClass();
    b->Post_Date1 = m_post->Date1();
    b->Post_Date2 = m_post->Date2();
    b->Post_Faktur1 = m_post->Faktur1();
    b->Post_Faktur2 = m_post->Faktur2();
    if (b->Post(xPost).refreshesList())
        RefreshData();
}

void frmBeli::PrintBeli()
{
    if (!hasRow() || !oSystem->AllowAccess(QStringLiteral("INV_BELI"), 4, true))
        return;
    getData();
    clsBeli* b = dataClass();
    clsCurrency cur;
    const QString unit = cur.FindData(b->CurrencyId) ? cur.Description() : QStringLiteral("Rupiah");
    const double amount = b->DataSource(0)->number(QStringLiteral("Jumlah"));
    const QString words = mdlTerbilang::Terbilang(amount, unit, QString());
    const bool half = oSystem->AskDialog(QStringLiteral("Print This Report Layout in ( Yes : Half Page ) ( No : Full Page ) ... ?"));
    documents::PrintJob job;
    job.templateName = half ? QStringLiteral("Beli") : QStringLiteral("BeliFull");
    job.caption = QStringLiteral("Laporan Pembelian");
    job.number = b->NoFaktur;
    job.previewOnly = !b->Posted;  // an unposted receipt is shown, not printed
    job.parameters = {{QStringLiteral("TERBILANG"), words},
                      {QStringLiteral("PPN"), QString::number(b->PPN)},
                      {QStringLiteral("DIBUAT"), oSystem->userid},
                      {QStringLiteral("PT"), sReportCompany},
                      {QStringLiteral("Keterangan"), b->Uraian},
                      {QStringLiteral("PONO"), b->ORDERNO},
                      {QStringLiteral("JthTempo"), b->DueDate.toString(QStringLiteral("dd-MM-yyyy"))},
                      // The footer: header discount, stored VAT amount, amount due.
                      {QStringLiteral("DISKON"), documents::PrintJob::amount(b->JlhDisc)},
                      {QStringLiteral("NILAIPPN"), documents::PrintJob::amount(b->JlhPPN)},
                      {QStringLiteral("TOTAL"), documents::PrintJob::amount(amount)}};
    if (!documents::DocumentServices::print(job))
        return;
    // Only a posted receipt's viewer offers printing, so an unposted receipt is never reported printed here;
    // were it, the receipt would be posted over its own number and date.
    if (oSystem->Print_Click() && !b->Posted) {
        b->Post_Date1 = b->Post_Date2 = b->Tanggal;
        b->Post_Faktur1 = b->Post_Faktur2 = b->NoFaktur;
        if (b->Post(true).refreshesList())
            RefreshData();
    }
}
