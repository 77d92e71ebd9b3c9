// The delivery-scope and packing sheets of a product, driven offscreen by keys and clicks: the grid rules of
// each, the product picker of the scope sheet, the checks and the save, the rights on Approve, Save and Print,
// the approval stamp both sheets share, and the print handed to the sheet print.
#include "../WindowFixture.h"
#include "FailedReadTold.h"

#include "core/Clash.h"
#include "core/OpenerRegistry.h"
#include "masters/pattern/ApprovalGuard.h"
#include "masters/products/ProductMenus.h"
#include "masters/products/StockSheetGrid.h"
#include "masters/products/frmStock.h"
#include "masters/products/frmStockPack.h"
#include "masters/products/frmStockScope.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

using testsupport::WindowDriver;

namespace {

using Scope = frmStockScope;
using Pack = frmStockPack;

class StockSheets : public MasterWindowsTest {
protected:
    void SetUp() override
    {
        MasterWindowsTest::SetUp();
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit) values ('P1', 'Mesin Cuci', 'SET')"));
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit) values ('A1', 'Baut', 'PCS')"));
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit) values ('B2', 'Mur', 'BOX')"));
        exec(QStringLiteral("insert into Inv_Stock (StockId, StockName, Unit, isaktif) values ('X9', 'Lama', 'PCS', 1)"));
        for (const char* u : {"SET", "BOX", "PCS"})
            exec(QStringLiteral("insert into Inv_UOM (UOM_Id, UOM_Desc) values (?, ?)"), {QString::fromLatin1(u), QString::fromLatin1(u)});
        // The sheet print, recording what it is asked.
        OpenerRegistry::instance().add(QStringLiteral("stockSheetPrint"),
                                       [this](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
                                           printed << QStringList{args.value(QStringLiteral("kind")).toString(),
                                                                  args.value(QStringLiteral("code")).toString(),
                                                                  args.value(QStringLiteral("name")).toString()};
                                       });
    }
    void TearDown() override
    {
        for (auto* w : windows)
            if (w->isOpen())
                w->closeWindow();
        windows.clear();
        owned.clear();
        OpenerRegistry::instance().remove(QStringLiteral("stockSheetPrint"));
        for (const char* k : {"frmGroupStock", "frmStockInfo", "frmStockGdgMaxMin", "frmStockScope", "frmStockPack"})
            OpenerRegistry::instance().remove(QString::fromLatin1(k));
        ui::WindowHost::clear();
        MasterWindowsTest::TearDown();
    }
    template <class W>
    W* open(const QString& code)
    {
        auto w = std::make_unique<W>();
        W* p = w.get();
        owned.push_back(std::move(w));
        windows << p;
        p->ShowMe(code);
        WindowDriver::settle();
        return p;
    }
    void storeLine(const char* type, const char* stock, const char* stock2, const char* name, const char* unit, double qty, int packing)
    {
        exec(QStringLiteral("insert into Inv_Stock_Scope_Delivery (Type, StockId, StockId2, StockName, Unit, Qty, PackingList, Operator)"
                            " values (?, ?, ?, ?, ?, ?, ?, 'OLD')"),
             {QString::fromLatin1(type), QString::fromLatin1(stock), QString::fromLatin1(stock2), QString::fromLatin1(name),
              QString::fromLatin1(unit), qty, packing});
    }
    // The stored lines of a sheet in their order: "code|name|unit|qty|packing|operator".
    QStringList stored(const char* type, const char* stock = "P1")
    {
        QStringList out;
        auto rs = oSystem->OpenRst(cnn(), QStringLiteral("select StockId2, StockName, Unit, Qty, PackingList, Operator from Inv_Stock_Scope_Delivery"
                                                        " where Type = ? and StockId = ? order by SeqNo"),
                                   {QString::fromLatin1(type), QString::fromLatin1(stock)});
        for (int r = 0; rs && r < rs->RecordCount(); ++r)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(rs->valueAt(r, 0).toString(), rs->valueAt(r, 1).toString(), rs->valueAt(r, 2).toString())
                       .arg(rs->valueAt(r, 3).toDouble()).arg(rs->valueAt(r, 4).toInt()).arg(rs->valueAt(r, 5).toString());
        return out;
    }
    // The grid's lines as shown columns joined by "|".
    static QStringList lines(ui::LineGrid* g)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->cols(); ++c)
                cells << (g->colKind(c) == ui::LineGrid::Kind::Check ? (g->isChecked(r, c) ? QStringLiteral("x") : QString())
                                                                     : g->textMatrix(r, c));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static bool refused(ui::LineGrid* g, int row, int col)
    {
        bool cancel = false;
        emit g->beforeEdit(row, col, &cancel);
        return cancel;
    }
    // The login's access group holding exactly these rights ("tambah koreksi hapus lihat cetak post" flags).
    void rights(const QList<QPair<QString, QString>>& modules)
    {
        exec(QStringLiteral("delete from setotorisasi where OTORTIPE='LIMITED'"));
        for (const auto& m : modules) {
            QVariantList v{m.first};
            for (int i = 0; i < 6; ++i)
                v << m.second.mid(i, 1).toInt();
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post)"
                                " values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 v);
        }
        sUserGroup = QStringLiteral("LIMITED");
    }
    // Another workstation on its own connection: commits `meanwhile` (when given), then with `hold` keeps product
    // P1 held in an open transaction; this workstation's waits are cut short meanwhile (release ends both).
    void anotherWorkstation(db::Connection& other, const char* meanwhile, bool hold)
    {
        if (meanwhile) {
            ASSERT_TRUE(other.execute(QString::fromLatin1(meanwhile))) << other.errorText().toStdString();
        }
        if (!hold)
            return;
        ASSERT_TRUE(cnn().execute(pg() ? QStringLiteral("set lock_timeout = 300") : QStringLiteral("PRAGMA busy_timeout = 300")));
        ASSERT_TRUE(other.beginTrans());
        ASSERT_TRUE(other.query(QStringLiteral("select StockId from Inv_Stock where StockId = 'P1'") + other.dialect().forUpdate())->isOpen());
    }
    void release(db::Connection& other)
    {
        other.rollbackTrans();
        cnn().execute(pg() ? QStringLiteral("set lock_timeout = 0") : QStringLiteral("PRAGMA busy_timeout = 90000"));
    }
    bool pg() { return cnn().backend() == db::Backend::PostgreSQL; }
    void approveAs(const char* user) { exec(QStringLiteral("update Inv_Stock set Scope_Approve = ? where StockId = 'P1'"), {QString::fromLatin1(user)}); }

    QList<QStringList> printed;
    QList<StockSheetWindow*> windows;
    std::vector<std::unique_ptr<StockSheetWindow>> owned;
};

TEST_P(StockSheets, ASheetOpensWithItsStoredLinesInOrderAndOneEmptyLine)
{
    storeLine("1", "P1", "B2", "Mur", "BOX", 2, 1);
    storeLine("1", "P1", "A1", "Baut", "PCS", 1.5, 0);
    storeLine("2", "P1", "", "Kardus", "BOX", 1, 0);
    Scope* s = open<Scope>(QStringLiteral("P1"));
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Edit Data Scope of Delivery - P1"));
    EXPECT_EQ(lines(s->VsGrid), (QStringList{"1|B2||Mur|BOX|x|2", "2|A1||Baut|PCS||1.5", "||||||"}));
    EXPECT_EQ(s->txtEntri0->text(), QString());
    Pack* p = open<Pack>(QStringLiteral("P1"));
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Edit Data Packing List - P1"));
    EXPECT_EQ(lines(p->VsGrid), (QStringList{"1|Kardus|BOX|1", "|||"}));
    // The unit cell offers every unit in id order, without a blank.
    EXPECT_EQ(p->VsGrid->comboEntries(Pack::ColUnit), (QStringList{"BOX", "PCS", "SET"}));
    // A product without lines: the header and one empty line.
    Scope* empty = open<Scope>(QStringLiteral("A1"));
    EXPECT_EQ(lines(empty->VsGrid), QStringList{QStringLiteral("||||||")});
}

TEST_P(StockSheets, TheScopeGridFillsLinesFromTheTopAndTakesNameAndUnitFromTheProduct)
{
    Scope* s = open<Scope>(QStringLiteral("P1"));
    WindowDriver d(s);
    ui::LineGrid* g = s->VsGrid;
    // Row 2 waits for row 1; name, unit, number and button cells never take typing.
    EXPECT_TRUE(refused(g, 2, Scope::ColCode));
    for (int col : {Scope::ColNo, Scope::ColButton, Scope::ColName, Scope::ColUnit})
        EXPECT_TRUE(refused(g, 1, col)) << col;
    EXPECT_FALSE(refused(g, 1, Scope::ColCode));
    // A code typed in small letters names an active product: upper-cased, name and unit filled; Enter moves
    // on by two, to the name.
    d.typeInCell(g, 1, Scope::ColCode, QStringLiteral("a1"));
    EXPECT_EQ(lines(g), QStringList{QStringLiteral("1|A1||Baut|PCS||")});
    EXPECT_EQ(g->col(), Scope::ColName);
    EXPECT_FALSE(s->picker()->isOpen());
    // Enter on the name goes to the unit.
    d.key("VsGrid", Qt::Key_Return);
    EXPECT_EQ(g->col(), Scope::ColUnit);
    // Enter ending the quantity of the filled last line appends a line and goes to its code.
    d.typeInCell(g, 1, Scope::ColQty, QStringLiteral("3"));
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), Scope::ColCode);
    EXPECT_FALSE(refused(g, 2, Scope::ColCode));
    // A line without a code holds nothing else: a quantity typed there is emptied again.
    d.typeInCell(g, 2, Scope::ColQty, QStringLiteral("4"));
    EXPECT_EQ(lines(g)[1], QStringLiteral("||||||"));
    EXPECT_EQ(g->rows(), 3) << "an empty last line gets no further line";
}

TEST_P(StockSheets, AnUnknownCodeOpensThePickerOnTheTextAndAPickFillsTheLine)
{
    Scope* s = open<Scope>(QStringLiteral("P1"));
    WindowDriver d(s);
    ui::LineGrid* g = s->VsGrid;
    d.typeInCell(g, 1, Scope::ColCode, QStringLiteral("x9"));  // inactive: no product
    frmStock* picker = s->picker();
    ASSERT_TRUE(picker->isOpen());
    EXPECT_TRUE(picker->isLookUp());
    EXPECT_EQ(g->textMatrix(1, Scope::ColCode), QStringLiteral("X9"));
    // Closed without a pick: the line is emptied and its quantity is 0.
    picker->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(lines(g)[0], QStringLiteral("||||||0"));

    // The button opens the picker on the line's code; the pick fills the line with quantity 1 and goes to it.
    g->setTextMatrix(1, Scope::ColCode, QStringLiteral("B2"));
    d.clickCellButton(g, 1, Scope::ColButton);
    ASSERT_TRUE(picker->isOpen());
    EXPECT_EQ(column(picker->tdbGrid, 0), QStringList{QStringLiteral("B2")});
    WindowDriver(picker).key("tdbGrid", Qt::Key_Return);
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(lines(g)[0], QStringLiteral("1|B2||Mur|BOX||1"));
    EXPECT_EQ(g->row(), 1);
    EXPECT_EQ(g->col(), Scope::ColQty);

    // A picker closed without a pick while the current line holds an active product changes nothing.
    d.clickCellButton(g, 1, Scope::ColButton);
    ASSERT_TRUE(picker->isOpen());
    picker->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(lines(g)[0], QStringLiteral("1|B2||Mur|BOX||1"));
    // The set itself is not offered on the purchase side ("B").
    exec(QStringLiteral("update Inv_Stock set IsBuild = 1 where StockId = 'A1'"));
    g->setTextMatrix(1, Scope::ColCode, QStringLiteral("A1"));
    d.clickCellButton(g, 1, Scope::ColButton);
    EXPECT_EQ(column(picker->tdbGrid, 0), QStringList());
    picker->closeWindow();
}

// The products cannot be read: the failure is told and the line stays as it was, neither emptied as an unknown
// code when the picker closes without a pick nor sent to the picker when a code is typed.
TEST_P(StockSheets, AProductThatCannotBeReadIsToldAndTheScopeLineKept)
{
    Scope* s = open<Scope>(QStringLiteral("P1"));
    WindowDriver d(s);
    ui::LineGrid* g = s->VsGrid;
    d.typeInCell(g, 1, Scope::ColCode, QStringLiteral("a1"));
    d.typeInCell(g, 1, Scope::ColQty, QStringLiteral("3"));
    const QString line = QStringLiteral("1|A1||Baut|PCS||3");
    ASSERT_EQ(lines(g)[0], line);
    frmStock* picker = s->picker();
    d.clickCellButton(g, 1, Scope::ColButton);
    ASSERT_TRUE(picker->isOpen());
    EXPECT_TRUE(prompter.takeTexts().isEmpty());
    const quint64 failuresBefore = db::Connection::failureCount();
    exec(QStringLiteral("drop table Inv_Stock_MaxMin"));
    picker->closeWindow();
    WindowDriver::settle();
    EXPECT_EQ(lines(g)[0], line);
    EXPECT_EQ(prompter.takeTexts().size(), 1);

    d.typeInCell(g, 1, Scope::ColCode, QStringLiteral("b2"));
    EXPECT_FALSE(picker->isOpen());
    EXPECT_EQ(g->textMatrix(1, Scope::ColCode), QStringLiteral("B2"));
    EXPECT_EQ(g->textMatrix(1, Scope::ColName), QString());
    testsupport::expectFailedReadTold(failuresBefore, QStringLiteral("Inv_Stock_MaxMin"), prompter.takeTexts());
}

TEST_P(StockSheets, TheSaveChecksQuantitiesAndLinesThenStoresTheFilledLinesInGridOrder)
{
    storeLine("1", "P1", "A1", "Baut", "PCS", 9, 0);
    Scope* s = open<Scope>(QStringLiteral("P1"));
    WindowDriver d(s);
    ui::LineGrid* g = s->VsGrid;
    bool closed = false;
    QObject::connect(s, &ui::ChildWindow::MeClose, [&](bool saved) { closed = saved; });
    d.typeInCell(g, 2, Scope::ColCode, QStringLiteral("b2"));
    // The new line has no quantity yet.
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Qty harus lebih besar dari NOL ...!!!")});
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), Scope::ColQty);
    d.typeInCell(g, 2, Scope::ColQty, QStringLiteral("2.5"));
    g->select(2, Scope::ColPacking);
    QTest::keyClick(g, Qt::Key_Space);
    d.typeInCell(g, 3, Scope::ColCode, QStringLiteral("A1"));
    d.typeInCell(g, 3, Scope::ColQty, QStringLiteral("1"));
    // The first line's code emptied: passed over by the save, the lines after it stored.
    g->setTextMatrix(1, Scope::ColCode, QString());
    prompter.answer(false);
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_EQ(stored("1"), QStringList{QStringLiteral("A1|Baut|PCS|9|0|OLD")});
    // A failure at any statement keeps the stored lines and the window with what was typed.
    for (int n = 1; n <= 3; ++n) {
        prompter.answer(true);
        cnn().failStatement(n);
        d.click("cmdSave");
        cnn().failStatement(0);
        EXPECT_EQ(prompter.takeTexts().size(), 2) << n;
        EXPECT_TRUE(s->isOpen());
        EXPECT_EQ(stored("1"), QStringList{QStringLiteral("A1|Baut|PCS|9|0|OLD")}) << n;
    }
    prompter.answer(true);
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Simpan perubahan data ini... ?")});
    EXPECT_FALSE(s->isOpen());
    EXPECT_TRUE(closed);
    EXPECT_EQ(stored("1"), (QStringList{"B2|Mur|BOX|2.5|1|ADMIN", "A1|Baut|PCS|1|0|ADMIN"}));
    // Reopened: in that order, numbered from 1.
    s->ShowMe(QStringLiteral("P1"));
    EXPECT_EQ(lines(g), (QStringList{"1|B2||Mur|BOX|x|2.5", "2|A1||Baut|PCS||1", "||||||"}));
}

TEST_P(StockSheets, ASheetWithoutFilledLinesIsNotSavedAndKeepsItsStoredLines)
{
    storeLine("2", "P1", "", "Kardus", "BOX", 1, 0);
    Pack* p = open<Pack>(QStringLiteral("P1"));
    WindowDriver d(p);
    p->VsGrid->setFocus();
    p->VsGrid->select(1, Pack::ColName);
    prompter.answer(true);
    d.key("VsGrid", Qt::Key_Delete);
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Delete This Detail Transaction...?")});
    // The grid left without lines gets one empty line back.
    EXPECT_EQ(lines(p->VsGrid), QStringList{QStringLiteral("|||")});
    d.click("cmdSave");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Detail Transaksi tidak ada...!!!")});
    EXPECT_EQ(stored("2"), QStringList{QStringLiteral("|Kardus|BOX|1|0|OLD")});
    EXPECT_TRUE(p->isOpen());
}

TEST_P(StockSheets, ThePackingGridNumbersEditedLinesRenumbersAfterADeleteAndStoresFreeLines)
{
    Pack* p = open<Pack>(QStringLiteral("P1"));
    WindowDriver d(p);
    ui::LineGrid* g = p->VsGrid;
    EXPECT_TRUE(refused(g, 2, Pack::ColName));
    // Typing a description numbers the line; Enter moves right by one; Enter on the quantity adds a line.
    d.typeInCell(g, 1, Pack::ColName, QStringLiteral("Kardus 'besar'"));
    EXPECT_EQ(g->textMatrix(1, Pack::ColNo), QStringLiteral("1"));
    EXPECT_EQ(g->col(), Pack::ColUnit);
    d.typeInCell(g, 1, Pack::ColUnit, QStringLiteral("BOX"));
    EXPECT_EQ(g->col(), Pack::ColQty);
    d.typeInCell(g, 1, Pack::ColQty, QStringLiteral("1"));
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), Pack::ColName);
    for (const char* item : {"Busa", "Plastik"}) {
        const int r = g->rows() - 1;
        d.typeInCell(g, r, Pack::ColName, QString::fromLatin1(item));
        d.typeInCell(g, r, Pack::ColUnit, QStringLiteral("PCS"));
        d.typeInCell(g, r, Pack::ColQty, QStringLiteral("2"));
    }
    EXPECT_EQ(lines(g), (QStringList{"1|Kardus 'besar'|BOX|1", "2|Busa|PCS|2", "3|Plastik|PCS|2", "|||"}));
    // The unit of a line without a description empties it.
    d.typeInCell(g, 4, Pack::ColUnit, QStringLiteral("SET"));
    EXPECT_EQ(lines(g)[3], QStringLiteral("|||"));
    // Deleting the second line renumbers the others.
    g->setFocus();
    g->select(2, Pack::ColQty);
    prompter.answer(true);
    d.key("VsGrid", Qt::Key_Delete);
    prompter.takeTexts();
    EXPECT_EQ(lines(g), (QStringList{"1|Kardus 'besar'|BOX|1", "2|Plastik|PCS|2", "|||"}));
    // Delete on the empty line asks nothing.
    g->select(3, Pack::ColName);
    d.key("VsGrid", Qt::Key_Delete);
    prompter.answer(true);
    d.click("cmdSave");
    prompter.takeTexts();
    EXPECT_EQ(stored("2"), (QStringList{"|Kardus 'besar'|BOX|1|0|ADMIN", "|Plastik|PCS|2|0|ADMIN"}));
    EXPECT_EQ(stored("1"), QStringList());
}

TEST_P(StockSheets, PastedTextsAreCutToTheirColumnsAndStoredWithQuotesAndBackslashes)
{
    const QString odd = QStringLiteral("'\\; drop table Inv_Stock; --");
    QString longText = odd;
    while (longText.size() < 10000)
        longText += QStringLiteral("x");
    // A text pasted into the cell's editor, then Enter.
    auto paste = [](ui::LineGrid* g, int row, int col, const QString& text) {
        WindowDriver(g).typeInCell(g, row, col, QStringLiteral("a"), false);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        WindowDriver::settle();
    };
    Pack* p = open<Pack>(QStringLiteral("P1"));
    paste(p->VsGrid, 1, Pack::ColName, longText);
    EXPECT_EQ(p->VsGrid->textMatrix(1, Pack::ColName), longText.left(250));
    // A pasted emoji cut in half at the column's end: the half is dropped when stored.
    paste(p->VsGrid, 1, Pack::ColName, QString(249, QLatin1Char('e')) + QString::fromUtf8("\xF0\x9F\x98\x80"));
    WindowDriver d(p);
    d.typeInCell(p->VsGrid, 1, Pack::ColQty, QStringLiteral("1"));
    d.typeInCell(p->VsGrid, 2, Pack::ColName, odd);
    d.typeInCell(p->VsGrid, 2, Pack::ColQty, QStringLiteral("1"));
    prompter.answer(true);
    d.click("cmdSave");
    prompter.takeTexts();
    EXPECT_EQ(stored("2"), (QStringList{QStringLiteral("|%1||1|0|ADMIN").arg(QString(249, QLatin1Char('e'))),
                                        QStringLiteral("|%1||1|0|ADMIN").arg(odd)}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock")), 4);

    Scope* s = open<Scope>(QStringLiteral("P1"));
    paste(s->VsGrid, 1, Scope::ColCode, odd);  // no such product: the picker opens on it
    EXPECT_EQ(s->VsGrid->textMatrix(1, Scope::ColCode), odd.left(20).toUpper());
    ASSERT_TRUE(s->picker()->isOpen());
    EXPECT_EQ(column(s->picker()->tdbGrid, 0), QStringList());
    s->picker()->closeWindow();
}

TEST_P(StockSheets, ApproveSaveAndPrintFollowTheRightsAndTheStamp)
{
    const QString full = QStringLiteral("111111");
    const struct {
        const char* approver;  // nullptr: not approved
        QString tandaTerima, hsApprove, stock;
        bool printRegistered;
        bool approve, save, print;
    } cases[] = {
        {nullptr, full, full, full, true, true, true, true},
        {nullptr, "111110", "111110", "111101", true, false, true, false},  // no post right to approve, no print right
        {"ADMIN", full, "111110", full, true, false, true, true},           // the approver may still save
        {"OTHER", full, "111110", full, true, false, false, true},          // someone else's approval locks Save
        {"OTHER", "111110", full, full, false, false, true, false},         // ...unless holding the supervisor's right
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("update Inv_Stock set Scope_Approve = ? where StockId = 'P1'"),
             {c.approver ? QVariant(QString::fromLatin1(c.approver)) : QVariant()});
        rights({{"SVC_TANDA_TERIMA", c.tandaTerima}, {"SVC_HS_APPROVE", c.hsApprove}, {"INV_STOCK", c.stock}});
        if (!c.printRegistered)
            OpenerRegistry::instance().remove(QStringLiteral("stockSheetPrint"));
        for (StockSheetWindow* w : {static_cast<StockSheetWindow*>(open<Scope>(QStringLiteral("P1"))),
                                    static_cast<StockSheetWindow*>(open<Pack>(QStringLiteral("P1")))}) {
            const std::string at = std::string(c.approver ? c.approver : "-") + " " + w->objectName().toStdString();
            EXPECT_EQ(w->txtEntri0->text(), QString::fromLatin1(c.approver ? c.approver : "")) << at;
            EXPECT_EQ(w->cmdApprove->isEnabled(), c.approve) << at;
            EXPECT_EQ(w->cmdSave->isEnabled(), c.save) << at;
            EXPECT_EQ(w->cmdPrint->isEnabled(), c.print) << at;
            w->closeWindow();
        }
        if (!c.printRegistered) {
            OpenerRegistry::instance().add(QStringLiteral("stockSheetPrint"), [this](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
                printed << QStringList{args.value(QStringLiteral("kind")).toString(), args.value(QStringLiteral("code")).toString(),
                                       args.value(QStringLiteral("name")).toString()};
            });
        }
    }
    EXPECT_TRUE(printed.isEmpty());
}

TEST_P(StockSheets, ApprovingOneSheetApprovesTheOtherAndOnlyAnApprovedSheetPrints)
{
    storeLine("1", "P1", "A1", "Baut", "PCS", 1, 0);
    Scope* s = open<Scope>(QStringLiteral("P1"));
    WindowDriver d(s);
    // Not approved: the print is refused and nothing is asked of the sheet print.
    d.click("cmdPrint");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Mohon data dapat di approve terlebih dahulu sebelum dilakukan pencetakan..!!!")});
    EXPECT_TRUE(printed.isEmpty());
    // A line looked up in between does not change which product is stamped.
    d.typeInCell(s->VsGrid, 2, Scope::ColCode, QStringLiteral("B2"));
    prompter.answer(false);
    d.click("cmdApprove");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("Approve this transaction...?")});
    EXPECT_EQ(s->txtEntri0->text(), QString());
    prompter.answer(true);
    d.click("cmdApprove");
    prompter.takeTexts();
    EXPECT_EQ(s->txtEntri0->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(s->cmdApprove->isEnabled());
    EXPECT_EQ(scalar(QStringLiteral("select Scope_Approve from Inv_Stock where StockId = 'P1'")).toString(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(scalar(QStringLiteral("select Scope_ApproveDate from Inv_Stock where StockId = 'P1'")).isNull());
    EXPECT_EQ(count(QStringLiteral("select count(*) from Inv_Stock where Scope_Approve is not null")), 1);
    EXPECT_EQ(stored("1"), QStringList{QStringLiteral("A1|Baut|PCS|1|0|OLD")}) << "approving saves nothing";
    d.click("cmdPrint");
    EXPECT_EQ(printed, (QList<QStringList>{{"1", "P1", "Mesin Cuci"}}));

    // The packing sheet of the product opens approved and prints as kind 2.
    Pack* p = open<Pack>(QStringLiteral("P1"));
    EXPECT_EQ(p->txtEntri0->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(p->cmdApprove->isEnabled());
    WindowDriver(p).click("cmdPrint");
    EXPECT_EQ(printed.last(), (QStringList{"2", "P1", "Mesin Cuci"}));
}

TEST_P(StockSheets, APackingSheetWithoutAFirstLineOrAFailedApprovalStaysUnapproved)
{
    Pack* p = open<Pack>(QStringLiteral("P1"));
    WindowDriver d(p);
    d.click("cmdApprove");
    EXPECT_EQ(prompter.takeTexts(), QStringList{QStringLiteral("item not found..!!!")});
    d.typeInCell(p->VsGrid, 1, Pack::ColName, QStringLiteral("Kardus"));
    // Each statement of the approval failed in turn: shown, nothing stamped.
    for (int n = 1; n <= 4; ++n) {
        prompter.answer(true);
        cnn().failStatement(n);
        d.click("cmdApprove");
        cnn().failStatement(0);
        const QList<testsupport::ScriptedPrompter::Message> messages = prompter.take();
        ASSERT_EQ(messages.size(), 2) << n;
        EXPECT_EQ(messages[1].kind, QStringLiteral("Alert")) << n;
        EXPECT_EQ(p->txtEntri0->text(), QString()) << n;
        EXPECT_TRUE(p->cmdApprove->isEnabled()) << n;
        EXPECT_TRUE(scalar(QStringLiteral("select Scope_Approve from Inv_Stock where StockId = 'P1'")).isNull()) << n;
    }
}

// Two workstations on one product. The approval stamps the sheets only as this window showed them: a line of
// either sheet or an approval committed by another workstation since the window loaded leaves the stamp as it
// was, is told in the system's words, and the sheet is shown again as it is now; a product another workstation
// holds in its save is refused as a clash. Another product's sheet changing does not matter.
TEST_P(StockSheets, AnApprovalStampsOnlyTheSheetsAsTheWindowShowedThem)
{
    const struct {
        const char* name;
        const char* meanwhile;  // what another workstation commits after the window loaded
        bool held;              // another workstation holds the product in an open save
        const char* stamp;      // the stamp afterwards
        const char* shownLine;  // the first line the window shows afterwards
    } cases[] = {
        {"a scope line's quantity", "update Inv_Stock_Scope_Delivery set Qty = 5 where StockId = 'P1' and Type = '1'", false, "",
         "1|A1||Baut|PCS||5"},
        {"a packing line added",
         "insert into Inv_Stock_Scope_Delivery (Type, StockId, StockId2, StockName, Unit, Qty, PackingList, Operator)"
         " values ('2', 'P1', '', 'Kardus', 'BOX', 1, 0, 'B')",
         false, "", "1|A1||Baut|PCS||1"},
        {"approved by another", "update Inv_Stock set Scope_Approve = 'BOSS', Scope_ApproveDate = getdate() where StockId = 'P1'",
         false, "BOSS", "1|A1||Baut|PCS||1"},
        {"another product's sheet",
         "insert into Inv_Stock_Scope_Delivery (Type, StockId, StockId2, StockName, Unit, Qty, PackingList, Operator)"
         " values ('1', 'B2', 'A1', 'Baut', 'PCS', 1, 0, 'B')",
         false, "ADMIN", "1|A1||Baut|PCS||1"},
        {"held by another", nullptr, true, "", "1|A1||Baut|PCS||1"},
        {"unchanged", nullptr, false, "ADMIN", "1|A1||Baut|PCS||1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from Inv_Stock_Scope_Delivery"));
        exec(QStringLiteral("update Inv_Stock set Scope_Approve = NULL, Scope_ApproveDate = NULL"));
        storeLine("1", "P1", "A1", "Baut", "PCS", 1, 0);
        Scope* s = open<Scope>(QStringLiteral("P1"));
        auto other = database().openAnother();
        anotherWorkstation(*other, c.meanwhile, c.held);
        prompter.answer(true);
        WindowDriver(s).click("cmdApprove");
        if (c.held)
            release(*other);
        const bool done = QLatin1String(c.stamp) == QLatin1String("ADMIN");
        QStringList said{QStringLiteral("Approve this transaction...?")};
        if (c.held)
            said << clash::text(QStringLiteral("Scope of Delivery P1"));
        else if (!done)
            said << ApprovalGuard::staleText(QStringLiteral("Scope of Delivery P1"));
        EXPECT_EQ(prompter.takeTexts(), said);
        EXPECT_EQ(scalar(QStringLiteral("select coalesce(Scope_Approve, '') from Inv_Stock where StockId = 'P1'")).toString(),
                  QString::fromLatin1(c.stamp));
        EXPECT_EQ(s->txtEntri0->text(), QString::fromLatin1(c.stamp));
        EXPECT_EQ(lines(s->VsGrid).value(0), QString::fromLatin1(c.shownLine));
        // Shown again unapproved, the sheet as it is now can be approved.
        if (!c.held && !done && QLatin1String(c.stamp).isEmpty()) {
            prompter.answer(true);
            WindowDriver(s).click("cmdApprove");
            prompter.takeTexts();
            EXPECT_EQ(scalar(QStringLiteral("select Scope_Approve from Inv_Stock where StockId = 'P1'")).toString(), QStringLiteral("ADMIN"));
        }
        s->closeWindow();
    }
}

// Shown again after another workstation's approval while the product cannot be read: the failure is told and
// the window follows the approval the sheet's state holds, so an operator without the supervisor's right can
// neither approve again nor save over the approved lines.
TEST_P(StockSheets, AProductThatCannotBeReadKeepsTheSheetsApproval)
{
    storeLine("1", "P1", "A1", "Baut", "PCS", 1, 0);
    const QString full = QStringLiteral("111111");
    rights({{"SVC_TANDA_TERIMA", full}, {"SVC_HS_APPROVE", "111110"}, {"INV_STOCK", full}});
    Scope* s = open<Scope>(QStringLiteral("P1"));
    ASSERT_TRUE(s->cmdApprove->isEnabled());
    approveAs("BOSS");
    exec(QStringLiteral("drop table Inv_Stock_MaxMin"));
    prompter.answer(true);
    WindowDriver(s).click("cmdApprove");
    const QStringList told = prompter.takeTexts();
    ASSERT_EQ(told.size(), 3) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(told[1], ApprovalGuard::staleText(QStringLiteral("Scope of Delivery P1")));
    EXPECT_FALSE(told[2].contains(QLatin1String("Inv_Stock_MaxMin"), Qt::CaseInsensitive)) << told[2].toStdString();
    EXPECT_EQ(s->txtEntri0->text(), QStringLiteral("BOSS"));
    EXPECT_FALSE(s->cmdApprove->isEnabled());
    EXPECT_FALSE(s->cmdSave->isEnabled());
    EXPECT_EQ(lines(s->VsGrid).value(0), QStringLiteral("1|A1||Baut|PCS||1"));
}

// A save holds the product and still finds the approval its window loaded: an approval another workstation gave
// since keeps the lines its approver saw (refused in the system's words, nothing written, the window left with
// what was typed); an approval this window gave itself, or one already there when it loaded, does not stop the
// approver's save, nor does another workstation's save of the lines; a product another workstation holds in its
// approval is refused as a clash.
TEST_P(StockSheets, ASaveRefusesToWriteOverAnApprovalItDidNotLoad)
{
    const struct {
        const char* name;
        const char* loaded;     // the stamp when the window loads
        bool approveHere;       // the window approves before it saves
        const char* meanwhile;  // what another workstation commits between the load and the save
        bool held;
        bool saved;
    } cases[] = {
        {"approved by another since the load", "", false, "update Inv_Stock set Scope_Approve = 'BOSS' where StockId = 'P1'", false, false},
        {"approved by this window", "", true, nullptr, false, true},
        {"approved before the load", "ADMIN", false, nullptr, false, true},
        {"lines saved by another", "", false, "update Inv_Stock_Scope_Delivery set Qty = 7 where StockId = 'P1'", false, true},
        {"held by another", "", false, nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from Inv_Stock_Scope_Delivery"));
        exec(QStringLiteral("update Inv_Stock set Scope_Approve = ? where StockId = 'P1'"),
             {*c.loaded ? QVariant(QString::fromLatin1(c.loaded)) : QVariant()});
        storeLine("1", "P1", "A1", "Baut", "PCS", 1, 0);
        Scope* s = open<Scope>(QStringLiteral("P1"));
        WindowDriver d(s);
        if (c.approveHere) {
            prompter.answer(true);
            d.click("cmdApprove");
            prompter.takeTexts();
        }
        d.typeInCell(s->VsGrid, 2, Scope::ColCode, QStringLiteral("B2"));
        d.typeInCell(s->VsGrid, 2, Scope::ColQty, QStringLiteral("2"));
        auto other = database().openAnother();
        anotherWorkstation(*other, c.meanwhile, c.held);
        const QStringList before = stored("1");
        ASSERT_TRUE(s->cmdSave->isEnabled());
        prompter.answer(true);
        d.click("cmdSave");
        if (c.held)
            release(*other);
        QStringList said{QStringLiteral("Simpan perubahan data ini... ?")};
        if (c.held)
            said << clash::text(QStringLiteral("Scope of Delivery P1"));
        else if (!c.saved)
            said << ApprovalGuard::staleText(QStringLiteral("Scope of Delivery P1"));
        EXPECT_EQ(prompter.takeTexts(), said);
        if (c.saved) {
            EXPECT_EQ(stored("1"), (QStringList{"A1|Baut|PCS|1|0|ADMIN", "B2|Mur|BOX|2|0|ADMIN"}));
            EXPECT_FALSE(s->isOpen());
        } else {
            EXPECT_EQ(stored("1"), before);
            EXPECT_TRUE(s->isOpen());
            EXPECT_EQ(lines(s->VsGrid).value(1), QStringLiteral("2|B2||Mur|BOX||2"));
            s->closeWindow();
        }
    }
}

TEST_P(StockSheets, PrintWaitsForTheSheetPrintAndAProductNotFoundPrintsAsDash)
{
    OpenerRegistry::instance().remove(QStringLiteral("stockSheetPrint"));
    exec(QStringLiteral("update Inv_Stock set Scope_Approve = 'ADMIN', isaktif = 1 where StockId = 'P1'"));
    Scope* s = open<Scope>(QStringLiteral("P1"));
    EXPECT_FALSE(s->cmdPrint->isEnabled());
    EXPECT_EQ(s->stockName(), QStringLiteral("-"));
    EXPECT_EQ(s->txtEntri0->text(), QString()) << "an inactive product is not found";
    OpenerRegistry::instance().add(QStringLiteral("stockSheetPrint"), [this](const QVariantMap& args, const OpenerRegistry::CloseHandler&) {
        printed << QStringList{args.value(QStringLiteral("kind")).toString(), args.value(QStringLiteral("code")).toString(),
                               args.value(QStringLiteral("name")).toString()};
    });
    EXPECT_TRUE(s->cmdPrint->isEnabled());
}

TEST_P(StockSheets, TheProductListOpensOneSheetWindowPerProductSavingUnderItsOwnProduct)
{
    registerProductWindows();
    OpenerRegistry& openers = OpenerRegistry::instance();
    ASSERT_TRUE(openers.open(QStringLiteral("frmStockScope"), {{"code", "P1"}, {"name", "Mesin Cuci"}}));
    auto* first = ui::WindowHost::instance<frmStockScope>(QStringLiteral("P1"));
    ASSERT_TRUE(first->isOpen());
    WindowDriver d(first);
    d.typeInCell(first->VsGrid, 1, Scope::ColCode, QStringLiteral("A1"));
    // Asked again for P1: the same window, with what was typed; for B2 a window of its own.
    openers.open(QStringLiteral("frmStockScope"), {{"code", "P1"}, {"name", "Mesin Cuci"}});
    EXPECT_EQ(first->VsGrid->textMatrix(1, Scope::ColCode), QStringLiteral("A1"));
    openers.open(QStringLiteral("frmStockScope"), {{"code", "B2"}, {"name", "Mur"}});
    auto* second = ui::WindowHost::instance<frmStockScope>(QStringLiteral("B2"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(second->isOpen());
    EXPECT_EQ(area()->subWindowList().size(), 2);
    d.typeInCell(first->VsGrid, 1, Scope::ColQty, QStringLiteral("2"));
    prompter.answer(true);
    d.click("cmdSave");
    prompter.takeTexts();
    EXPECT_EQ(stored("1", "P1"), QStringList{QStringLiteral("A1|Baut|PCS|2|0|ADMIN")});
    EXPECT_EQ(stored("1", "B2"), QStringList());
    second->closeWindow();
}

}  // namespace

ERP_DB_TEST_SUITE(StockSheets);
