#pragma once

#include "reports/ReportRequest.h"
#include "reports/ReportSource.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowHost.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <initializer_list>

#include <functional>
#include <memory>
#include <vector>

namespace report {
class Report;
}
namespace ui {
class DateBox;
class FormBuilder;
}

namespace reports {

// The frame every report window shares. A window adds its criteria controls (through the form helpers here),
// builds its request from them (request(): template, title, filters, its own parameters) and names the data
// class that answers it (source()); the frame does the rest:
//
//   - loading (each time the window opens after it was closed): the period is the current month of the
//     workstation's date, code boxes are empty, the combo boxes are filled (currencies, warehouses of the login
//     company and location, areas, salesmen or technicians with their hidden code twins) with the empty entry
//     chosen, and the window takes its place (table of openings);
//   - the pickers: each "---" button opens its own picker window of this report window, not modal, and the pick
//     lands in the box whose button was pressed; closing a picker without a pick changes nothing;
//   - printing (cmdPrint): the request, completed with the title lines and the right parameters of the table of
//     printings; a refusal is told and nothing runs; the template is opened (a missing one alerts and ends the
//     print before any query); the parameters are set; the query runs (a failed one shows the error and
//     opens no viewer); the rows are sorted to the template's groups and shown in the modal viewer titled with
//     the request's caption; then the rows are released (the work table dropped first). The window stays open
//     for the next run with its criteria.
class ReportWindow : public ui::ChildWindow {
    Q_OBJECT
public:
    ReportWindow(const QString& windowClass, const QString& caption);
    ~ReportWindow() override;

    QString windowClass() const { return m_class; }
    // The mode the opener passed ("" for a window without modes).
    QString mode() const { return m_mode; }
    // Stores the mode (while the window is closed) and shows the window; a window already open only comes
    // forward, keeping its mode and criteria.
    void setMode(const QString& mode);
    void ShowMe(const QString& mode = QString());

    // The request of the criteria as they stand, with the title lines and right parameters the frame adds.
    ReportRequest fullRequest() const;
    // Runs the print routine (what cmdPrint does); false when nothing was shown.
    bool print();

    // The report of the last print (while the viewer shows it, with its rows); nullptr before the first.
    report::Report* currentReport() const { return m_report.get(); }

    // Whether the operator holds a right, asked without telling a refusal (tests replace it; by default the service
    // object's CheckAccess: a failed read is told, and a print whose request met one stops).
    using Rights = std::function<bool(const QString& module, int right)>;
    static void setRights(Rights rights);
    static bool allowed(const QString& module, int right);

    // The source of the window's rows for its current mode (public so that tests can check its filters).
    virtual std::unique_ptr<ReportSource> source() const = 0;

protected:
    // The window's part of the request: template, caption, TITLE2 as "TITLE2", its own parameters, filters.
    virtual ReportRequest request() const = 0;
    // After the frame's defaults at loading (the mode is known by then).
    virtual void loadDefaults() {}
    // The title's period: the two dates "dd/MM/yyyy" joined by " s/d ".
    QString periodText() const;
    static QString dmy(const QDate& d);

    // --- form helpers ----------------------------------------------------------------------------------------
    ui::FormBuilder& form() { return *m_form; }
    // dtpDate(0) and dtpDate(1) on one row under `label` (after `leading`, a tick box of the first date).
    void addPeriod(const QString& label = QStringLiteral("Tanggal :"), QWidget* leading = nullptr);
    // A code box (at most 20 characters) with its "---" button.
    QLineEdit* addCode(const QString& name, const QString& label, const QString& buttonName, QPushButton** button = nullptr);
    // Combo boxes the loading fills, an empty entry first.
    QComboBox* addCurrency(const QString& label = QStringLiteral("Currency :"));
    // A currency list without the empty entry, open to typing, showing "IDR" once loaded (when it has codes),
    // or (firstCode) the first code of the list.
    QComboBox* addCurrencyIdr(const QString& label = QStringLiteral("Currency :"), bool firstCode = false);
    QComboBox* addWarehouse(const QString& label = QStringLiteral("Gudang :"));
    QComboBox* addArea(const QString& label = QStringLiteral("Area :"));
    // A person list: the visible names and the hidden codes in the same order (salesmen or technicians).
    enum class Person { Salesman, Technician, Anyone };
    QComboBox* addPerson(Person kind, const QString& namesName, const QString& codesName, const QString& label);
    // The code of the person chosen in the visible list (its hidden twin moved to the same position).
    static QString personCode(QComboBox* names);
    // A list of the codes of every person of the register (no twin), the empty entry first and chosen.
    QComboBox* addPersonCodes(const QString& name, const QString& label, bool editable = false);
    // An option group in a frame titled `title`: one button per (name, caption), the first chosen.
    std::vector<QRadioButton*> addOptions(const QString& frameName, const QString& title,
                                          std::initializer_list<std::pair<const char*, const char*>> options);
    // The index of the chosen button of a group (-1 when none).
    static int chosen(const std::vector<QRadioButton*>& group);
    // The bottom buttons; called last by the window's constructor.
    void addButtons();

    // --- partners --------------------------------------------------------------------------------------------
    enum class Partner { Supplier, Customer };
    // A picker of the supplier or customer list, answering the picked partner's code.
    int addPartnerPicker(Partner partner);
    // A range of partner codes: txtEntri0 ("Supplier :" or "Customer :", button cmdVendor) and txtEntri1
    // ("s/d Supplier :", cmdVendor2), one picker serving both boxes.
    void addPartnerRange(Partner partner);
    // The period, the range (as `rangeFilter` and `rangeFilter` + "2"; empty boxes leave their side open) and the
    // currency box (where the window has one) as the R_ filters of the request.
    void putRangeFilters(ReportRequest& r, const QString& rangeFilter) const;
    QLineEdit* txtRangeFrom = nullptr;
    QLineEdit* txtRangeTo = nullptr;

    // --- brand and category ----------------------------------------------------------------------------------
    // The brand code box txtEntri2 ("Merek :", button cmdMerek, handed back through `button` where the window
    // enables it) with the picker of the brand register.
    QLineEdit* addBrand(QPushButton** button = nullptr);
    // The category code box txtEntri3 ("Kategori :", button cmdKategori) with the picker of the category register.
    QLineEdit* addCategory();

    // --- pickers ---------------------------------------------------------------------------------------------
    // A picker window of type Window on a data class of type Data, opened by `show` on the seek text, which
    // answers the picked row's code through `code`. One picker may serve several boxes (attach each).
    template <class Window, class Data>
    int addPicker(std::function<void(Window&, Data*, const QString& seek)> show, std::function<QString(const Data&)> code);
    void attachPicker(int picker, QPushButton* button, QLineEdit* box);
    // A button whose picker depends on the criteria (the mode): `which` names it at each click.
    void attachPicker(std::function<int()> which, QPushButton* button, QLineEdit* box);
    // The picker window of a picker, nullptr until it was first opened (tests drive it).
    QWidget* pickerWindow(int picker) const;

    ui::DateBox* dtpDate[2] = {nullptr, nullptr};
    QComboBox* cboCur = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;

    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;

private:
    struct PickerBase {
        virtual ~PickerBase() = default;
        virtual void open(const QString& seek) = 0;
        virtual QWidget* window() const = 0;
        virtual void release() = 0;
        QPointer<QLineEdit> target;
    };
    template <class Window, class Data>
    struct Picker;

    void fillCombos();
    void place();

    QString m_class;
    QString m_mode;
    std::unique_ptr<ui::FormBuilder> m_form;
    bool m_currencyIdr = false;
    bool m_currencyFirst = false;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_area = nullptr;
    std::vector<std::pair<QComboBox*, Person>> m_persons;
    std::vector<QComboBox*> m_personCodes;
    std::vector<QLineEdit*> m_codes;
    std::vector<std::unique_ptr<PickerBase>> m_pickers;
    std::unique_ptr<report::Report> m_report;  // the last print's, kept until the next or the unload
};

template <class Window, class Data>
struct ReportWindow::Picker : ReportWindow::PickerBase {
    ReportWindow* owner = nullptr;
    std::function<void(Window&, Data*, const QString&)> show;
    std::function<QString(const Data&)> code;
    ui::WindowPtr<Window> win;
    std::unique_ptr<Data> data;

    void open(const QString& seek) override
    {
        if (!win) {
            data = std::make_unique<Data>();
            win.reset(new Window());
            QObject::connect(win.get(), &Window::MeClose, owner, [this](bool picked) {
                if (picked && target && data)
                    target->setText(code(*data));
            });
        }
        show(*win.get(), data.get(), seek);
    }
    QWidget* window() const override { return win.get(); }
    void release() override
    {
        if (win && win->isOpen())
            win->closeWindow();
        win.reset();
        data.reset();
    }
};

template <class Window, class Data>
int ReportWindow::addPicker(std::function<void(Window&, Data*, const QString&)> show, std::function<QString(const Data&)> code)
{
    auto p = std::make_unique<Picker<Window, Data>>();
    p->owner = this;
    p->show = std::move(show);
    p->code = std::move(code);
    m_pickers.push_back(std::move(p));
    return int(m_pickers.size()) - 1;
}

}  // namespace reports
