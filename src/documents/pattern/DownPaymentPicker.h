#pragma once

#include "core/Globals.h"
#include "core/clsSystem.h"
#include "documents/pattern/DocumentMultiPicker.h"

#include <QString>

#include <memory>
#include <type_traits>

class frmPeriode;

// The down payments of one side (purchase, sales), modal in both its modes:
//   - list (the side's hidden menu item): the down payments of one month, every partner, the server date's
//     month first, read only (no tick column, no cell takes an edit); F3 chooses another month;
//   - picker (a caller with a partner): the partner's down payments still open, any date, to tick; Save (the
//     multi-select picker's, with its progress, shown only here) fills PickedDocs with each ticked down
//     payment's number and open amount ("Jumlah" less "Bayar" as shown).
// A list that fails to open is told, and the window does not open with it empty. DownPaymentPickerOf<Data>
// gives the side's data class.
class DownPaymentPicker : public DocumentMultiPicker {
    Q_OBJECT
public:
    ~DownPaymentPicker() override;

    // Loads the mode and shows it modally; true when down payments were picked (then in PickedDocs).
    bool ShowMe(bool picker, const QString& partner = QString());
    // The same without showing it (the caller shows it with showModal()).
    void load(bool picker, const QString& partner = QString());
    // Another month through the month dialog, then the list again (list mode only).
    void chooseMonth();
    frmPeriode* monthDialog() const { return m_month.get(); }

protected:
    explicit DownPaymentPicker(QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool picking() const { return m_picker; }

    // --- what the side's data class gives ------------------------------------------------------------------
    // A fresh data class for `partner`, on the month of the server date.
    virtual void create(const QString& partner, const QDate& month) = 0;
    virtual bool created() const = 0;
    // Its month and year, for the month dialog.
    virtual int& month() = 0;
    virtual int& year() = 0;
    // Opens the mode's list; the set to show and its layout.
    virtual void open(bool picker) = 0;
    virtual const db::Recordset& rows() = 0;
    virtual ui::ColumnLayout listLayout() = 0;
    virtual void close() = 0;
    // After a load: the side's own buttons by mode.
    virtual void modeShown(bool picker) { Q_UNUSED(picker); }

private:
    void fill();

    bool m_picker = false;
    std::unique_ptr<frmPeriode> m_month;
};

// The down-payment window on the side's data class `Data` (its partner in the member the constructor names).
template <class Data>
class DownPaymentPickerOf : public DownPaymentPicker {
public:
    DownPaymentPickerOf(QWidget* parent, std::type_identity_t<QString Data::*> partner) : DownPaymentPicker(parent), m_partner(partner) {}

    Data* dataClass() const { return m_data.get(); }

protected:
    void create(const QString& partner, const QDate& month) override
    {
        m_data = std::make_unique<Data>();
        m_data->Bulan = month.month();
        m_data->Tahun = month.year();
        (*m_data).*m_partner = partner;
    }
    bool created() const override { return m_data != nullptr; }
    int& month() override { return m_data->Bulan; }
    int& year() override { return m_data->Tahun; }
    void open(bool picker) override
    {
        if (picker)
            m_data->OpenDataLookUp();
        else
            m_data->OpenData();
    }
    const db::Recordset& rows() override { return *m_data->DataSource(0); }
    ui::ColumnLayout listLayout() override { return m_data->ListField(); }
    void close() override { m_data->CloseData(); }

private:
    QString Data::*m_partner;
    std::unique_ptr<Data> m_data;
};
