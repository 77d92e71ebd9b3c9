#pragma once

#include <QDate>
#include <QString>

namespace documents {
struct PrintJob;
}

namespace payables {

// What a supplier note print (the payable invoice's "NotaHutang", the older debit note's "NotaDebet") shows of
// its document.
struct SupplierNote {
    QString number, vendorId, currencyId, remark;
    QDate date, dueDate;
    double amount = 0;  // in the note's own currency, shown in figures and in words
};

// Fills `job` with the note's template, caption, number and parameters: the supplier's name and address, the
// dates, the amount in figures with its currency and in words in the currency's name, the operator under
// "Dibuat oleh". A supplier that cannot be
// found is told ("Data Supplier tidak temukan...!!!") and answers false, with nothing to print; so does a
// supplier or currency that could not be read, told as a failed read.
bool supplierNoteJob(const QString& templateName, const QString& caption, const SupplierNote& note, documents::PrintJob& job);

}  // namespace payables
