/*
 * Carries the report criteria windows from building their fields to printing. The add methods
 * place fields on the form and remember them in members; each load then resets dates and codes and
 * refills the combo boxes from those members, so a field must be added before the load that fills
 * it. Printing turns the criteria into a request, runs it through a ReportSource, hands the rows
 * to the report and takes them back afterwards. The global error state, nErrNo and sErrMsg, is
 * shared with the data classes, so it is cleared around their reads.
 */
#include "reports/ReportWindow.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/partners/frmSupplier.h"
#include "masters/reference/frmKategori.h"
#include "masters/reference/frmMerek.h"
#include "masters/reference/clsArea.h"
#include "masters/reference/clsCurrency.h"
#include "masters/reference/clsGudang.h"
#include "masters/reference/clsSales.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Report.h"
#include "platform/ui/DateBox.h"
#include "platform/ui/EntryBehaviour.h"
#include "platform/ui/FormBuilder.h"
#include "platform/ui/ValueFormat.h"
#include "reports/ReportWindowTable.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace reports {

namespace {

ReportWindow::Rights& rightsHook()
{
    // Empty until setRights fills it, which allowed() tests. Being local to the function, it is
    // ready even for a call made during static initialization.
    static ReportWindow::Rights hook;
    return hook;
}

// Fills a combo box with an empty entry and the codes of a master (each row read into the object).
template <class Data>
void fillFromMaster(QComboBox* box, Data& data, const std::function<bool(const Data&)>& take = {})
{
    box->clear();
    box->addItem(QString());
    data.OpenData();
    if (db::Recordset* rs = data.DataSource(0); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            // Copies the current row into the object, so it must come before the filter and ID(),
            // which look at the object and not at the record set.
            data.GetData();
            if (!take || take(data))
                box->addItem(data.ID());
        }
    data.CloseData();
    // A register that could not be read leaves just the blank entry, and its error number does not
    // linger for a later check.
    nErrNo = 0;
    box->setCurrentIndex(0);
}

}  // namespace

// An open set without rows counts as a success. Because an old error number would make it fail,
// nErrNo has to be zero before the query runs.
bool queryOpened(db::Recordset* rows) { return rows && rows->isOpen() && nErrNo == 0; }

ReportWindow::ReportWindow(const QString& windowClass, const QString& caption)
    : m_class(windowClass), m_form(std::make_unique<ui::FormBuilder>(this))
{
    // The class name is also the key under which the placement and printing tables are searched.
    setObjectName(windowClass);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

ReportWindow::~ReportWindow()
{
    // A window that was unloaded has already released its pickers, so release() must bear a second
    // call.
    for (auto& p : m_pickers)
        p->release();
}

void ReportWindow::setRights(Rights rights) { rightsHook() = std::move(rights); }

namespace {

// How many rights reads of the criteria windows have failed (each told as it failed): a print whose request met
// one stops there, never going on as if the right were refused.
int& rightsUnread()
{
    // The count only grows; a caller compares it before and after its own reads. If it goes from 2
    // to 3, one read failed in between.
    static int count = 0;
    return count;
}

}  // namespace

bool ReportWindow::allowed(const QString& module, int right)
{
    // A hook set through setRights decides alone: the system is not asked, and no unread right is
    // counted.
    if (rightsHook())
        return rightsHook()(module, right);
    if (!oSystem)
        return false;
    const clsSystem::Access access = oSystem->CheckAccess(module, right);
    // An unread right also returns false, as a refusal does; the counter is the one trace that
    // lets print() tell the two apart.
    if (access == clsSystem::Access::Unread)
        ++rightsUnread();
    return access == clsSystem::Access::Granted;
}

void ReportWindow::setMode(const QString& mode)
{
    // An open window keeps its mode, since its fields and contents were loaded for it.
    if (!isOpen())
        m_mode = mode;
}

void ReportWindow::ShowMe(const QString& mode)
{
    // Must be read before the base ShowMe opens the window. A first showing is placed by
    // onFirstActivate, so only a window that was already open is placed again here.
    const bool wasOpen = isOpen();
    setMode(mode);
    ChildWindow::ShowMe();
    if (const Opening* o = openingOf(m_class); wasOpen && o && o->placeEachShow)
        place();
}

QString ReportWindow::dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString ReportWindow::periodText() const
{
    // Gives for example "01/03/2026 s/d 31/03/2026". Both date boxes are used unchecked, so the
    // window must have called addPeriod.
    return dmy(dtpDate[0]->date()) + QStringLiteral(" s/d ") + dmy(dtpDate[1]->date());
}

void ReportWindow::addPeriod(const QString& label, QWidget* leading)
{
    for (int i = 0; i < 2; ++i) {
        dtpDate[i] = new ui::DateBox(this);
        dtpDate[i]->setObjectName(QStringLiteral("dtpDate%1").arg(i));
    }
    auto* to = new QLabel(QStringLiteral("s/d"), this);
    to->setObjectName(QStringLiteral("lblSd"));
    if (leading)
        m_form->row(label, {leading, dtpDate[0], to, dtpDate[1]}, QStringLiteral("lblTanggal"));
    else
        m_form->row(label, {dtpDate[0], to, dtpDate[1]}, QStringLiteral("lblTanggal"));
}

QLineEdit* ReportWindow::addCode(const QString& name, const QString& label, const QString& buttonName, QPushButton** button)
{
    auto [box, btn] = m_form->lookup(name, label, 20, buttonName);
    // Remembered so that each load empties the box.
    m_codes.push_back(box);
    if (button)
        *button = btn;
    return box;
}

QComboBox* ReportWindow::addCurrency(const QString& label)
{
    cboCur = m_form->combo(QStringLiteral("cboCur"), label);
    return cboCur;
}

QComboBox* ReportWindow::addCurrencyIdr(const QString& label, bool firstCode)
{
    // Unlike addCurrency, this box can be typed in, and fillCombos takes away its blank entry.
    // firstCode decides whether it starts on the first code or on IDR.
    cboCur = m_form->combo(QStringLiteral("cboCur"), label, {}, true);
    m_currencyIdr = true;
    m_currencyFirst = firstCode;
    return cboCur;
}

QComboBox* ReportWindow::addWarehouse(const QString& label)
{
    m_warehouse = m_form->combo(QStringLiteral("cboGudang"), label);
    return m_warehouse;
}

QComboBox* ReportWindow::addArea(const QString& label)
{
    m_area = m_form->combo(QStringLiteral("cboArea"), label);
    return m_area;
}

QComboBox* ReportWindow::addPerson(Person kind, const QString& namesName, const QString& codesName, const QString& label)
{
    QComboBox* names = m_form->combo(namesName, label);
    // The names are shown while this hidden box holds the codes, entry for entry at the same
    // index. Two people with the same name thus still give different codes.
    auto* codes = new QComboBox(this);
    codes->setObjectName(codesName);
    codes->hide();
    // Stored as a plain QObject pointer, the very type that is read back in personCode and
    // fillCombos; another type here would read back as null.
    names->setProperty("codes", QVariant::fromValue(static_cast<QObject*>(codes)));
    m_persons.emplace_back(names, kind);
    return names;
}

QString ReportWindow::personCode(QComboBox* names)
{
    auto* codes = qobject_cast<QComboBox*>(names->property("codes").value<QObject*>());
    if (!codes)
        return QString();
    // With the third name chosen, index 2 is set in the hidden box and its code returned. The
    // blank entry at index 0 gives an empty code.
    codes->setCurrentIndex(names->currentIndex());
    return codes->currentText();
}

QComboBox* ReportWindow::addPersonCodes(const QString& name, const QString& label, bool editable)
{
    QComboBox* box = m_form->combo(name, label, {}, editable);
    // These boxes list the codes themselves and take everyone in the register, without the split
    // by kind that addPerson makes.
    m_personCodes.push_back(box);
    return box;
}

std::vector<QRadioButton*> ReportWindow::addOptions(const QString& frameName, const QString& title,
                                                    std::initializer_list<std::pair<const char*, const char*>> options)
{
    auto* box = new QGroupBox(title, this);
    box->setObjectName(frameName);
    auto* lay = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    std::vector<QRadioButton*> buttons;
    for (const auto& [name, caption] : options) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), box);
        b->setObjectName(QLatin1String(name));
        group->addButton(b);
        lay->addWidget(b);
        buttons.push_back(b);
    }
    lay->addStretch(1);
    // The first option is the default, so a group with options starts with one chosen. The
    // returned order is that of the options, and chosen() counts in it.
    if (!buttons.empty())
        buttons.front()->setChecked(true);
    m_form->addWide(box, 0);
    return buttons;
}

int ReportWindow::chosen(const std::vector<QRadioButton*>& group)
{
    for (std::size_t i = 0; i < group.size(); ++i)
        if (group[i]->isChecked())
            return int(i);
    // Reached for an empty group or one with nothing checked; callers that use the result as an
    // index must allow for it.
    return -1;
}

void ReportWindow::addButtons()
{
    cmdPrint = m_form->button(QStringLiteral("cmdPrint"), QStringLiteral("&Print"), QStringLiteral("Cetak laporan"));
    cmdCancel = m_form->button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), QStringLiteral("Tutup"));
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });
    ui::EntryBehaviour::install(this);
}

void ReportWindow::attachPicker(int picker, QPushButton* button, QLineEdit* box)
{
    attachPicker([picker] { return picker; }, button, box);
}

void ReportWindow::attachPicker(std::function<int()> which, QPushButton* button, QLineEdit* box)
{
    connect(button, &QPushButton::clicked, this, [this, which, box] {
        // The picker is looked up at the click, not at the attaching, so the choice may depend on
        // the criteria at that moment. An index with no picker behind it throws.
        PickerBase& p = *m_pickers.at(std::size_t(which()));
        // Set before opening, because one picker can serve several boxes and the choice must go to
        // the box whose button was pressed.
        p.target = box;
        p.open(box->text());
    });
}

int ReportWindow::addPartnerPicker(Partner partner)
{
    if (partner == Partner::Supplier)
        return addPicker<frmSupplier, clsSupplier>([](frmSupplier& w, clsSupplier* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                   [](const clsSupplier& d) { return d.VENDOR_ID; });
    return addPicker<frmCustomer, clsCustomer>([](frmCustomer& w, clsCustomer* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                               [](const clsCustomer& d) { return d.CUST_ID; });
}

void ReportWindow::addPartnerRange(Partner partner)
{
    const QString word = partner == Partner::Supplier ? QStringLiteral("Supplier") : QStringLiteral("Customer");
    QPushButton *from = nullptr, *to = nullptr;
    txtRangeFrom = addCode(QStringLiteral("txtEntri0"), word + QStringLiteral(" :"), QStringLiteral("cmdVendor"), &from);
    txtRangeTo = addCode(QStringLiteral("txtEntri1"), QStringLiteral("s/d ") + word + QStringLiteral(" :"), QStringLiteral("cmdVendor2"), &to);
    // One picker serves both ends of the range; the target set at each click keeps them apart.
    const int picker = addPartnerPicker(partner);
    attachPicker(picker, from, txtRangeFrom);
    attachPicker(picker, to, txtRangeTo);
}

QLineEdit* ReportWindow::addBrand(QPushButton** button)
{
    QPushButton* cmdMerek = nullptr;
    QLineEdit* box = addCode(QStringLiteral("txtEntri2"), QStringLiteral("Merek :"), QStringLiteral("cmdMerek"), &cmdMerek);
    attachPicker(addPicker<frmMerek, clsMerek>([](frmMerek& w, clsMerek* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                               [](const clsMerek& d) { return d.ID(); }),
                 cmdMerek, box);
    if (button)
        *button = cmdMerek;
    return box;
}

QLineEdit* ReportWindow::addCategory()
{
    QPushButton* cmdKategori = nullptr;
    QLineEdit* box = addCode(QStringLiteral("txtEntri3"), QStringLiteral("Kategori :"), QStringLiteral("cmdKategori"), &cmdKategori);
    attachPicker(addPicker<frmKategori, clsKategori>([](frmKategori& w, clsKategori* d, const QString& seek) { w.ShowLookUp(d, seek); },
                                                     [](const clsKategori& d) { return d.ID(); }),
                 cmdKategori, box);
    return box;
}

void ReportWindow::putRangeFilters(ReportRequest& r, const QString& rangeFilter) const
{
    r.filters.insert(QStringLiteral("R_Date1"), dtpDate[0]->date());
    r.filters.insert(QStringLiteral("R_Date2"), dtpDate[1]->date());
    // The second name is built from the first: "R_Customer" also gives "R_Customer2". The data
    // class must take all these names, since a DataClassSource throws on a filter it does not
    // know. Needs addPeriod and addPartnerRange to have run.
    r.filters.insert(rangeFilter, txtRangeFrom->text());
    r.filters.insert(rangeFilter + QStringLiteral("2"), txtRangeTo->text());
    if (cboCur)
        r.filters.insert(QStringLiteral("R_Currency"), cboCur->currentText());
}

QWidget* ReportWindow::pickerWindow(int picker) const { return m_pickers.at(std::size_t(picker))->window(); }

void ReportWindow::fillCombos()
{
    if (cboCur) {
        clsCurrency cur;
        fillFromMaster(cboCur, cur);
        if (m_currencyIdr) {
            // Drops the blank entry that fillFromMaster put first, so index 0 is now a real
            // currency. If the register gave no codes the box stays empty and neither default
            // applies.
            cboCur->removeItem(0);
            if (cboCur->count() > 0 && m_currencyFirst)
                cboCur->setCurrentIndex(0);
            else if (cboCur->count() > 0)
                cboCur->setCurrentText(QStringLiteral("IDR"));
        }
    }
    if (m_warehouse) {
        clsGudang gudang;
        fillFromMaster(m_warehouse, gudang);
    }
    if (m_area) {
        clsArea area;
        fillFromMaster(m_area, area);
    }
    for (QComboBox* box : m_personCodes) {
        clsSales s;
        fillFromMaster(box, s);
    }
    // The salesman register of the login company and location, read once for every person list.
    if (m_persons.empty())
        return;
    struct PersonRow {
        QString name, code;
        bool salesman, technician;
    };
    // Collected first, so several person lists are filled from one read of the register.
    std::vector<PersonRow> people;
    clsSales s;
    s.OpenData();
    if (db::Recordset* rs = s.DataSource(0); rs && rs->isOpen())
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            s.GetData();
            people.push_back({s.Description(), s.Sales_Id(), s.IsSalesman(), s.IsTeknisi()});
        }
    s.CloseData();
    nErrNo = 0;
    for (auto [names, kind] : m_persons) {
        auto* codes = qobject_cast<QComboBox*>(names->property("codes").value<QObject*>());
        names->clear();
        codes->clear();
        // Both boxes get a blank entry and then one entry each per person. An entry added to only
        // one of them would shift every later name onto a wrong code.
        names->addItem(QString());
        codes->addItem(QString());
        for (const PersonRow& p : people)
            if (kind == Person::Anyone || (kind == Person::Salesman ? p.salesman : p.technician)) {
                names->addItem(p.name);
                codes->addItem(p.code);
            }
        names->setCurrentIndex(0);
        codes->setCurrentIndex(0);
    }
}

void ReportWindow::onLoad()
{
    const QDate first = oSystem->FirstOfMonth(0);
    if (dtpDate[0])
        dtpDate[0]->setDate(first);
    // A month on and a day back gives the month's last day whatever its length: 01/02/2024 becomes
    // 01/03/2024 and then 29/02/2024.
    if (dtpDate[1])
        dtpDate[1]->setDate(first.addMonths(1).addDays(-1));
    for (QLineEdit* box : m_codes)
        box->clear();
    fillCombos();
    // Runs last, so a window's own defaults find the combo boxes filled and are not overwritten by
    // the general ones.
    loadDefaults();
}

void ReportWindow::onFirstActivate() { place(); }

void ReportWindow::place()
{
    const Opening* o = openingOf(m_class);
    // Inside the MDI area the surrounding subwindow has to be moved; moving the window itself
    // would only shift it within its frame.
    QWidget* frame = subWindow() ? static_cast<QWidget*>(subWindow()) : static_cast<QWidget*>(this);
    if (!o || o->placement == Opening::Placement::None)
        return;
    if (o->placement == Opening::Placement::Top) {
        // Only the height on screen is set; the horizontal position stays as it was.
        frame->move(frame->x(), ui::ValueFormat::twipsToPixels(o->topTwips, this));
        return;
    }
    if (QMdiArea* area = ui::WindowHost::mdiArea(); area && subWindow()) {
        const QSize room = area->viewport()->size();
        // With a room 1000 wide and a window 400 wide the left edge is at 300. A window larger
        // than the room would give a negative position, so it is held at 0 and its title bar stays
        // in reach.
        frame->move(std::max(0, (room.width() - frame->width()) / 2), std::max(0, (room.height() - frame->height()) / 2));
    }
}

void ReportWindow::onUnload()
{
    // The pickers are released but stay in the list, so the indexes held by the buttons remain
    // valid when the window is loaded again.
    for (auto& p : m_pickers)
        p->release();
    m_report.reset();
}

ReportRequest ReportWindow::fullRequest() const
{
    // The parameters are put together anew in a fixed order: the common titles, then the window's
    // own, then those that depend on rights.
    ReportRequest r = request();
    const Printing* p = printingOf(m_class);
    std::vector<std::pair<QString, QString>> frame;
    if (p && p->titles) {
        frame.emplace_back(QStringLiteral("TITLE1"), sPTName);
        frame.emplace_back(QStringLiteral("TITLE2"), r.parameter(QStringLiteral("TITLE2")));
    }
    // An empty list of modes means the currency title applies in every mode; the rights below
    // follow the same rule.
    if (p && p->currencyTitle && cboCur && (p->currencyModes.isEmpty() || p->currencyModes.contains(m_mode)))
        frame.emplace_back(QStringLiteral("TITLE3"), QStringLiteral("Currency : ") + cboCur->currentText());
    for (const auto& [name, value] : r.parameters)
        if (name.compare(QStringLiteral("TITLE2"), Qt::CaseInsensitive) != 0)
            frame.emplace_back(name, value);
    if (p)
        for (const RightParameter& rp : p->rights)
            if (rp.modes.isEmpty() || rp.modes.contains(m_mode))
                frame.emplace_back(rp.parameter, allowed(rp.module, rp.right) ? rp.yes : rp.no);
    r.parameters = std::move(frame);
    return r;
}

bool ReportWindow::print()
{
    // A database failure of the print, from the reads of its rights on, is told as this report's failure (the
    // database's text goes to the log).
    const QString doing = QStringLiteral("Mencetak ") + windowTitle();
    const failure::Doing naming(doing);
    // Taken before fullRequest, which is where the rights are read.
    const int unreadBefore = rightsUnread();
    const ReportRequest r = fullRequest();
    if (rightsUnread() != unreadBefore)
        return false;
    if (!r.refusal.isEmpty()) {
        oSystem->SayAlert(r.refusal);
        return false;
    }
    // Declared outside the lambda because the rows belong to the source and must live until the
    // report has been shown.
    std::unique_ptr<ReportSource> src;
    // The query: a failed one tells the failure and ends the print.
    const auto query = [&] {
        src = source();
        src->apply(r.filters);
        // queryOpened counts any leftover error number as a failure of this query.
        nErrNo = 0;
        // Both counts are noted before the run, so that afterwards only failures and messages from
        // this query are considered.
        const quint64 failures = db::Connection::failureCount();
        const quint64 told = oSystem->toldCount();
        if (src->run(r.query))
            return true;
        // Told once: by the source, by the error state, or here; a database's failure always in the words of a
        // read, since a print saves nothing (even where it builds a work table first).
        if (!src->failureTold() && oSystem->toldCount() == told && nErrNo != 0 && failure::holdsDatabaseText(sErrMsg)) {
            oSystem->SayError(failure::worded(doing, sErrMsg, true));
            // The error has just been told; left standing, it could be told again by a later
            // check.
            nErrNo = 0;
            sErrMsg.clear();
        } else if (!src->failureTold() && oSystem->toldCount() == told && !oSystem->IsError()) {
            // A failure whose error state was used up on the way still reaches the log under a reference.
            const QList<db::Connection::Failure> recent = db::Connection::recentFailures();
            // The list may hold failures from before this print, so its last entry is used only if
            // the count has moved since the query began.
            if (db::Connection::failureCount() != failures && !recent.isEmpty()) {
                QString text;
                for (const db::NativeError& e : recent.last().errors)
                    text += e.description + QLatin1Char('\n');
                oSystem->SayError(failure::worded(doing, text, true));
            } else {
                oSystem->SayError(QStringLiteral("Laporan tidak dapat dibuka...!!!"));
            }
        }
        // Closed even after a failure, because a work table may already have been built.
        src->close();
        nErrNo = 0;
        return false;
    };
    // The query runs exactly once, either here or after the template has been opened, depending on
    // queryFirst.
    if (r.queryFirst && !query())
        return false;
    std::unique_ptr<report::Report> rpt;
    if (!oSystem->OpenCrReport(rpt, r.templateName)) {
        // There is a source at this point only if the query ran first.
        if (src)
            src->close();
        return false;
    }
    for (const auto& [name, value] : r.parameters)
        oSystem->SetCrParameter(rpt.get(), name, value);
    if (!r.queryFirst && !query())
        return false;
    // These values exist only once the query has run, so they cannot be set together with the
    // request's parameters above.
    for (const auto& [name, value] : src->parameters())
        oSystem->SetCrParameter(rpt.get(), name, value);
    db::Recordset* rows = src->rows();
    // A failed sort is only logged and the print goes on. The rows are used unchecked here, so a
    // source that reports success must also hand out a record set.
    if (!r.sort.isEmpty() && !rows->setSort(r.sort))
        qWarning("report %s: the rows cannot be sorted by \"%s\"", qPrintable(r.templateName), qPrintable(r.sort));
    // Replaces the report of the previous print, which is destroyed here.
    m_report = std::move(rpt);
    m_report->setDataSource(rows);
    // Exported, the report is named after itself and its period ("Laporan Stock 01-03-2026 sd 31-03-2026").
    const QString what = r.caption.trimmed().isEmpty() ? windowTitle() : r.caption.trimmed();
    // The dates are written with dashes, as the slashes of dmy() cannot stand in a file name. A
    // window without a period uses the caption alone.
    m_report->setExportName(dtpDate[0] && dtpDate[1]
                                ? what + QLatin1Char(' ') + dtpDate[0]->date().toString(QStringLiteral("dd-MM-yyyy"))
                                      + QStringLiteral(" sd ") + dtpDate[1]->date().toString(QStringLiteral("dd-MM-yyyy"))
                                : what);
    // Kept in a variable so that the same subreports can be detached again after the print.
    const auto subs = src->subreports();
    for (const auto& [name, sub] : subs)
        m_report->setSubreportDataSource(name, sub);
    oSystem->PrintCrReport(m_report.get(), r.caption, false, false);
    // The rows go now; the report object stays until the next print or the unload, without them.
    m_report->setDataSource(nullptr);
    for (const auto& [name, sub] : subs)
        m_report->setSubreportDataSource(name, nullptr);
    src->close();
    return true;
}

}  // namespace reports

#include "moc_ReportWindow.cpp"
