#pragma once

#include "masters/pattern/MasterListWindow.h"
#include "masters/products/clsStock.h"
#include "masters/products/frmStockIn.h"

#include <QVariantMap>

// The product list: the browser of the menu item (its own data class; add, edit, delete, the side windows of
// the current product) and the product picker of every document line (the caller's data class; Enter or a
// double click loads the picked row into it and closes with MeClose(true)).
//
//   picker   opens on the product whose code is the key, in the caller's kind ("B", "S", "A" or a customer's
//            products) for the caller's customer and salesman; a search then re-queries that kind by the
//            chosen column (the name column at first). Asked again while open, it lists anew.
//   browser  a search filters the loaded rows.
//   prices   the level A to C price columns show only to an operator holding the post right of
//            INV_ORDER_JUAL; "FIFO" only to one holding the view right of INV_STOCK.
//   delete   refused while a purchase order, sales order, receipt or return, sale or return, or an
//            adjustment or transfer names the product.
//
// The side windows come from later libraries and from the product's own side windows through the
// OpenerRegistry, by their class names, with the product's "code" and "name" (and "data", the list's data
// class, for the discount view); each button or key stays disabled until its window is registered, and comes
// alive when it is, without the list being opened again.
class frmStock : public MasterListWindowOf<clsStock, frmStockIn> {
    Q_OBJECT
public:
    frmStock();
    ~frmStock() override;

    // Picker mode on the caller's data class: key = the product code typed in the caller, kind "B", "S", "A"
    // (or a customer-products kind), the caller's customer and salesman ids (empty where it has none).
    void ShowLookUp(clsStock* data, const QVariant& key, const QString& kind, const QString& custId = QString(),
                    const QString& salesId = QString());

    // The tag of this showing's temporary picture files.
    QString tempTag() const { return m_tag; }

    // The window class behind each side button (by its caption) and grid key (F5, F6, F7).
    struct Side {
        const char* trigger;      // toolbar caption, or "F5", "F6", "F7"
        const char* windowClass;  // the OpenerRegistry key
        enum Need { Nothing, Rows, Row } need;  // an open list with rows / a current row before it opens
    };
    static const QList<Side>& sides();

protected:
    void onLoad() override;
    void openData() override;
    void openWithCondition(const MasterData::Sql& condition) override;
    Search searchForm() const override { return isPicker() ? Search::Query : Search::Filter; }
    QString searchAlias() const override { return QStringLiteral("a."); }
    void afterBind() override;
    QString deleteQuestion() const override;
    bool onGridKey(int key) override;
    void onToolbarButton(const QString& key) override;

private:
    void updateSides();
    void openSide(const Side& side);
    void applyColumnRules();
    bool onRow() const;

    QString m_tag;
    bool m_showPrices = true;
    QMetaObject::Connection m_modelReset;
};
