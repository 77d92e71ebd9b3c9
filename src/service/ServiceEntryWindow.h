#pragma once

#include "documents/pattern/DocumentEntryWindow.h"
#include "masters/pattern/LookUp.h"
#include "platform/ui/ChildWindow.h"
#include "platform/ui/WindowHost.h"
#include "service/ServiceRecord.h"

#include <memory>

class clsStock;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class DateBox;
class LineGrid;
class TabStrip;
}  // namespace ui

// What tells the three line-carrying service entry windows apart, held as data.
struct ServiceEntrySetup {
    const char* module;          // right 1 enables Save of a loaded document
    const char* earlierLabel;    // the earlier document's box
    const char* remarkLabel;
    bool prices;                 // lines with "Harga" and "@Ongkir" (the diagnosis)
    bool quotation;              // payment term, franco, quotation remark, the hidden delivery date
    bool chargeStartsAsService;  // a new "Charges" line is "999" / "BIAYA SERVICE", its code only picked
    bool copiesRemark;           // the picked earlier document's remark becomes this one's
    const char* lineSource;      // the earlier document's lines copied on a pick ("" none)
    const char* lineSourceKind;
    const char* earlierMissing;  // the refusal's start when the earlier document is not there ("No SPKS ")

    static const ServiceEntrySetup& diagnosis();
    static const ServiceEntrySetup& workOrder();
    static const ServiceEntrySetup& result();
};

// The entry window of a diagnosis, a work order or a service result: the earlier document picked (its
// customer, contact and item shown from the intake receipt), the technician, the dates, the remark and, for the
// diagnosis, the service quotation's terms; the lines ("Stock": a product; "Charges": a cash account) in a grid
// whose rows below a line without type take no edit. The save is one DocumentSave: the number drawn at the
// save (the one shown is a preview), the lines numbered 1..n in grid order, a loaded document changed only while
// it is still unposted (and, for the kinds with approval, unapproved).
class ServiceEntryWindow : public DocumentEntryWindowOf<ServiceRecord> {
    Q_OBJECT
public:
    enum Col { cNo, cTipe, cCode, cPick, cName, cUnit, cQty, cHarga, cOngkir };

    explicit ServiceEntryWindow(const ServiceEntrySetup& setup, QWidget* parent = nullptr);
    ~ServiceEntryWindow() override;

    QLineEdit* txtEntri[10] = {};  // 0 number, 1 earlier, 2 contact, 3 item, 4 customer, 6 technician, 8 payment, 9 franco
    QPlainTextEdit *txtRemark = nullptr, *txtQuotationRemark = nullptr;
    ui::DateBox *dtpDate = nullptr, *dtpEst = nullptr, *dtpDelivery = nullptr;
    QPushButton *cmdVendor = nullptr, *cmdSave = nullptr;
    ui::TabStrip* SSTab1 = nullptr;
    ui::LineGrid* VsGrid = nullptr;

    int remarkCol() const { return m_setup.prices ? 9 : 7; }
    // "1.PEMBATALAN ..." CR LF "2.JIKA ...": the quotation remark a new diagnosis starts with.
    static QString defaultQuotationRemark();

protected:
    void onLoad() override;
    void loadDocument(bool existing) override;
    void openProductPicker(int row) override;
    void productPicked(bool picked) override;
    // The earlier document's picker, opened on the earlier box's text.
    virtual void openEarlierPicker() = 0;
    // A pick of the earlier document `e`: its number, customer, contact and item shown, its remark and lines
    // taken where the kind takes them.
    void earlierPicked(const ServiceRecord& e);
    // Whether the earlier document of that number exists (the save's check); a read that failed is told there.
    virtual LookUp earlierDocument(const QString& number) = 0;
    // Opens the earlier document's list `List` (this window's own instance `instance`) as a picker on `data`,
    // kept with the window's pickers; a pick comes to earlierPicked.
    template <class List, class Data>
    void openEarlierList(const QString& instance, std::shared_ptr<Data> data)
    {
        auto* w = keepPicker(ui::WindowHost::instance<List>(instance));
        connect(
            w, &ui::ChildWindow::MeClose, this,
            [this, data](bool picked) {
                if (picked)
                    earlierPicked(*data);
            },
            Qt::SingleShotConnection);
        w->ShowLookUp(data.get(), earlierBoxText());
    }
    QString earlierBoxText() const;

    const ServiceEntrySetup& m_setup;

private:
    void clearForm();
    void lineBeforeEdit(int row, int col, bool* cancel);
    void lineAfterEdit(int row, int col);
    void typeChosen(int row);
    void openAccountPicker(int row);
    void accountPicked(int row, bool picked, const QString& id, const QString& name);
    void wipeLine(int row);
    bool isStock(int row) const;
    void copyLines(const QString& number);
    bool ValidateDocument();  // true: do not save
    void SaveDocument();
    DocumentSave::Result save(QString& number);

    std::unique_ptr<clsStock> m_stock;
    int m_pickRow = -1;
    QDate m_delivery;
};
