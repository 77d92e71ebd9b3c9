#pragma once

#include "documents/pattern/DocumentData.h"

#include <QDate>
#include <QString>

// The production orders ("R") and production results ("G", and any other Tipe) of the login company and
// location, read only: the production side writes them, the stock documents only draw on them. Tipe, set by
// the owner before each opening or look-up, chooses the source: Inv_OrderProduk with its material lines, or
// Inv_Transaksi with its result lines.
//
//   OpenData     the open list: posted and unlocked orders or results, by number (record set 0);
//   OpenDataDtl  the lines of one (record set 1): of an order what each material line still has open after
//                every stock document naming the order (any kind, posted or not), with the used quantity; of
//                a result its produced quantity, value and serial number. Lines whose product the product
//                master lacks are left out;
//   GetData      the current list row into NoFaktur, Tanggal, DeptId (warehouse), OrderOleh (orderer of an
//                order, batch of a result) and Uraian; an empty list gives empty texts and today;
//   FindData     one order or result by number, posted or not, locked or not, read into a record set of its
//                own so a bound list keeps its rows; false (properties empty, Tanggal today) when there is none
//                or the read failed.
// A result's number, batch and remarks come under the names of the order's columns (NoOrder, DiOrder, Ket).
class clsOrderProduksi : public DocumentData {
public:
    clsOrderProduksi();

    QString Tipe;
    QString NoFaktur;
    QDate Tanggal;
    QString DeptId;
    QString OrderOleh;
    QString Uraian;
    bool Posted = false;

    // The line layout of the lower grid.
    ui::ColumnLayout ListFields() const { return m_lines; }

    void OpenDataDtl(const QString& number);
    void GetData() override;
    bool FindData(const QString& number);
    QString rowCode() const override { return NoFaktur; }

protected:
    Sql selectSql() const override;
    void InitListField() override;
    QStringList keyFields() const override { return {QStringLiteral("NoOrder")}; }

private:
    bool isOrder() const { return Tipe == QLatin1String("R"); }
    // The header query without its order: the source of the mode, scoped to the company and location.
    Sql headerSql() const;
    void clear();

    ui::ColumnLayout m_lines;
};
