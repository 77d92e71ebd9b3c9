#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace db {
class Connection;
}

// The company's identity that its printed documents carry: the company's and the location's names, the location's tax number, taxable-entrepreneur
// number and date, address, city, the signer of tax invoices with the title, phone, fax and e-mail (columns
// of setLokasi, read at the login into sLoNPWP and the other location values), and the finance e-mail the
// customer statement's footer names (the [TAGIHAN] section of Setting.Ini).
//
// The set-up takes each item from an option, from a small file of KEY=value lines (--identity) or, on a
// terminal, from a question that Enter skips. Only the items given are written, so the set-up also changes
// one item later on a database set up before.
class CompanyIdentity {
public:
    struct Item {
        const char* key;       // in the identity file, e.g. "NPWP"
        const char* option;    // of the set-up, e.g. "npwp"
        const char* question;  // asked on a terminal
        const char* column;    // of setLokasi; empty for the finance e-mail
        int size;              // the column's width
        bool company = false;  // a column of setpt (the company) rather than of setLokasi
    };
    // Every item in the order they are asked.
    static const QList<Item>& items();

    // Reads KEY=value lines (blank lines and lines starting with # or ; left out); false with the line at fault
    // in *error for an unknown key or a line without "=".
    static bool readFile(const QString& path, CompanyIdentity* into, QString* error);

    // Sets one item by its key; an empty value stands (it clears the item).
    void set(const QString& key, const QString& value) { m_values.insert(key.toUpper(), value.trimmed()); }
    bool has(const QString& key) const { return m_values.contains(key.toUpper()); }
    QString value(const QString& key) const { return m_values.value(key.toUpper()); }
    bool isEmpty() const { return m_values.isEmpty(); }
    // The keys given, in the order of items().
    QStringList keys() const;

    // What is wrong with the values given (a date that is none, a text wider than its column, a line break or
    // another control character, an empty name); empty when nothing is.
    QString check() const;

    // Writes the items given into the company's and the location's rows (the finance e-mail excepted: it
    // stands in the settings file); false with the database's text.
    bool write(db::Connection& cnn, const QString& ptid, const QString& loid, QString* error) const;

    // Every item as the company, its location and the settings file hold it now (a date as yyyy-MM-dd, an
    // empty column as ""). False with the reason when the location's row cannot be read or is not there.
    static bool read(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile,
                     CompanyIdentity* into, QString* error);
    // The items of `wanted` whose value differs from what is stored now (read as above).
    static bool changesFrom(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile,
                            const CompanyIdentity& wanted, CompanyIdentity* changes, QString* error);
    // Saves the items given: the columns in one transaction, the finance e-mail into [TAGIHAN] of the settings
    // file inside it, so that a failure of either leaves both as they were. `say` is told when the settings
    // file was made readable by its owner only.
    bool save(db::Connection& cnn, const QString& ptid, const QString& loid, const QString& settingsFile, QString* error,
              const std::function<void(const QString&)>& say = {}) const;

    // The date of the taxable-entrepreneur confirmation as the column takes it: yyyy-MM-dd (also read as
    // dd-MM-yyyy); empty for an empty text, a null string for a text that is no date.
    static QString isoDate(const QString& text);

private:
    QMap<QString, QString> m_values;
};
