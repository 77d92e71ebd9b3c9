/*
 * Prints the list of issued notes for one of seven kinds, all through the same clsReport query.
 * The kind table drives everything: loadDefaults() uses it to decide which buttons are open, and
 * request() uses it to check the print right and to pick the template, the title and the filters.
 * request() may return a refusal text instead of a usable request. source() passes the filters to
 * clsReport's setters and keeps the side apart, because the query takes it as an argument.
 */
#include "reports/frmRepNota.h"

#include "core/Globals.h"
#include "masters/partners/frmBP.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/FormBuilder.h"
#include "printing/clsReport.h"

using reports::ReportRequest;

namespace {

// One kind of the "Print Type" group, in its order.
struct NoteKind {
    const char* enableModule;  // post right (5) of it offers the kind
    // Tested together with printRight in request(), apart from the test that opens the button. The
    // INV_AR rows are opened by right 5 but printed by right 2, so the two answers can differ for
    // one operator.
    const char* printModule;
    int printRight;
    // Not unique by itself: debit and credit notes both send "R" and are told apart by the side,
    // "1" or "2".
    const char* tipe;    // R_Tipe
    const char* side;    // "1" payable, "2" receivable
    // Where a kind has one template, both names are the same, so the layout choice changes
    // nothing.
    const char* layout1, *layout2;
    const char* subject;
    bool twoLayouts;     // R_Layout follows the layout choice
};
// The rows are indexed by button position and must stay in the order of the buttons added in the
// constructor.
const NoteKind kNoteKinds[] = {
    {"INV_AP", "INV_AP", 5, "B", "1", "VoucherList", "VoucherList2", "Laporan Nota Hutang Dari ", true},
    {"INV_ND", "INV_ND", 5, "R", "1", "VoucherList", "VoucherList", "Laporan Nota Debet Dari ", false},
    {"INV_AR", "INV_AR", 2, "S", "2", "VoucherList", "VoucherList3", "Laporan Nota Piutang Dari ", true},
    {"INV_NC", "INV_NC", 5, "R", "2", "VoucherList", "VoucherList", "Laporan Nota Kredit Dari ", false},
    {"INV_AP", "INV_AP", 5, "PB", "1", "VoucherList", "VoucherList", "Laporan Nota Panjar Pembelian Dari ", false},
    {"INV_AR", "INV_AR", 2, "PS", "2", "VoucherList", "VoucherList", "Laporan Nota Panjar Penjualan Dari ", false},
    {"INV_AR", "INV_AR", 2, "MT", "2", "Materai", "Materai", "Laporan Penggunaan Materai Dari ", false},
};
// The position of the Nota Piutang row and button, which is the kind chosen at the start.
constexpr int kNotePiutang = 2;

// The note list's query takes the side as its argument; it travels as a filter.
struct NoteList {
    // The report and its side are kept in one object so that a binding can store the side and the
    // query function can read it later.
    clsReport report;
    QString side;
};

}  // namespace

frmRepNota::frmRepNota() : ReportWindow(QStringLiteral("frmRepNota"), QStringLiteral("Laporan Penerbitan Nota"))
{
    optKind = addOptions(QStringLiteral("fraPrintType"), QStringLiteral("Print Type"),
                         {{"optHutang", "Nota Hutang"}, {"optDebet", "Nota Debet"}, {"optPiutang", "Nota Piutang"},
                          {"optKredit", "Nota Kredit"}, {"optDPBeli", "Panjar Pembelian"}, {"optDPJual", "Panjar Penjualan"},
                          {"optMaterai", "Materai"}});
    optLayout = addOptions(QStringLiteral("fraLayout"), QStringLiteral("Layout"), {{"optlayout1", "Layout 1"}, {"optlayout2", "Layout 2"}});
    addPeriod();
    QPushButton* cmdVendor = nullptr;
    txtPartner = addCode(QStringLiteral("txtEntri1"), QStringLiteral("Bisnis Partner :"), QStringLiteral("cmdVendor"), &cmdVendor);
    // An editable box lets the currency be typed or emptied, and request() sends whatever text
    // stands in it.
    addCurrency()->setEditable(true);
    addButtons();
    attachPicker(addPicker<frmBP, clsBP>([](frmBP& w, clsBP* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                         [](const clsBP& d) { return d.BP_Id; }),
                 cmdVendor, txtPartner);
}

void frmRepNota::loadDefaults()
{
    // A kind is offered by the post right of its module; the preselected one prints whenever its own right
    // passes, offered or not.
    for (std::size_t i = 0; i < optKind.size(); ++i)
        optKind[i]->setEnabled(allowed(QLatin1String(kNoteKinds[i].enableModule), 5));
    // setChecked() also works on a shut button. An operator with right 2 but not right 5 on INV_AR
    // sees Nota Piutang greyed out yet chosen, and can print it.
    optKind[kNotePiutang]->setChecked(true);
    optLayout[0]->setChecked(true);
}

ReportRequest frmRepNota::request() const
{
    ReportRequest r;
    const int k = chosen(optKind);
    // The negative position is tested first, so the table is not read when no kind is chosen. Both
    // cases give the same refusal, and the request goes back with nothing else filled in.
    if (k < 0 || !allowed(QLatin1String(kNoteKinds[k].printModule), kNoteKinds[k].printRight)) {
        r.refusal = QStringLiteral("Maaf, Anda tidak berhak untuk mencetak laporan ini...!!!");
        return r;
    }
    const NoteKind& kind = kNoteKinds[k];
    const bool second = optLayout[1]->isChecked();
    const bool stamps = QLatin1String(kind.tipe) == QLatin1String("MT");
    // Without a stamp-duty band there is no stamp list to print.
    if (stamps && aMaterai.size() < 2) {
        r.refusal = QStringLiteral("Batas materai belum diatur pada Setting.Ini...!!!");
        return r;
    }
    // Layout 2 has three outcomes. Nota Piutang takes VoucherList3 and Nota Hutang takes
    // VoucherList2, both with R_Layout "2". Nota Debet has no second layout, so it keeps
    // VoucherList and R_Layout "1".
    r.templateName = QLatin1String(second ? kind.layout2 : kind.layout1);
    r.caption = QStringLiteral("Laporan Daftar Penerbitan Nota");
    r.query = QStringLiteral("PrintNotaHtg");
    // The lists group by currency; the receivable extended list by invoice (its first column is a delivery).
    if (!stamps)
        r.sort = r.templateName == QLatin1String("VoucherList3") ? QStringLiteral("Currency_Id, Invoiceno") : QStringLiteral("Currency_Id, NoFaktur");
    // R_Tipe and Side belong together: the first goes to a clsReport setter, the second becomes
    // the argument of PrintNotaHtg.
    r.filters = {
        {QStringLiteral("R_Currency"), cboCur->currentText()},
        {QStringLiteral("R_Vendor"), txtPartner->text()},
        {QStringLiteral("R_Date1"), dtpDate[0]->date()},
        {QStringLiteral("R_Date2"), dtpDate[1]->date()},
        {QStringLiteral("R_Layout"), kind.twoLayouts && second ? QStringLiteral("2") : QStringLiteral("1")},
        {QStringLiteral("R_Tipe"), QLatin1String(kind.tipe)},
        {QStringLiteral("Side"), QLatin1String(kind.side)},
    };
    r.setParameter(QStringLiteral("TITLE2"), QLatin1String(kind.subject) + periodText());
    return r;
}

std::unique_ptr<reports::ReportSource> frmRepNota::source() const
{
    using S = reports::DataClassSource<NoteList>;
    // clsReport takes its values through setter functions, not open members, so these helpers wrap
    // a setter as a binding. The inner function copies the member pointer, because it is called
    // after source() has returned.
    const auto set = [](void (clsReport::*member)(const QString&)) {
        return [member](NoteList& d, const QVariant& v) { (d.report.*member)(v.toString()); };
    };
    const auto setDate = [](void (clsReport::*member)(const QDate&)) {
        return [member](NoteList& d, const QVariant& v) { (d.report.*member)(v.toDate()); };
    };
    // The four arguments are the bindings, the query by name, the access to the rows and the
    // closing. The query function reads d.side when it runs, so the filters must have been applied
    // by then.
    return std::make_unique<S>(
        std::vector<S::Binding>{{QStringLiteral("R_Currency"), set(&clsReport::setR_Currency)},
                                {QStringLiteral("R_Vendor"), set(&clsReport::setR_Vendor)},
                                {QStringLiteral("R_Date1"), setDate(&clsReport::setR_Date1)},
                                {QStringLiteral("R_Date2"), setDate(&clsReport::setR_Date2)},
                                {QStringLiteral("R_Layout"), set(&clsReport::setR_Layout)},
                                {QStringLiteral("R_Tipe"), set(&clsReport::setR_Tipe)},
                                S::text("Side", &NoteList::side)},
        std::map<QString, S::Query>{{QStringLiteral("PrintNotaHtg"), [](NoteList& d) { d.report.PrintNotaHtg(d.side); }}},
        [](NoteList& d) { return d.report.DataSource(0); }, [](NoteList& d) { d.report.CloseData(); });
}

#include "moc_frmRepNota.cpp"
