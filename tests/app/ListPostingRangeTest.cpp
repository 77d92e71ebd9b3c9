// The posting range every document list declares, walked over the six document lists: the lists that post
// refuse without the module's post right or a link account (in the order the list declares) and otherwise open
// their posting dialog on the current document; the orders, which are approved instead, have no posting.
#include "BackendDatabase.h"
#include "DocumentListsFixture.h"

#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "costing/PostingGate.h"
#include "costing/frmPost.h"
#include "masters/partners/PartnerLinks.h"
#include "purchasing/frmBeli.h"
#include "purchasing/frmOrderBeli.h"
#include "purchasing/frmReturBeli.h"
#include "sales/frmJual.h"
#include "sales/frmOrderJual.h"
#include "stock/frmAdjust.h"

#include <QTableView>

#include <functional>

#include "QStringPrinters.h"

using testsupport::WindowDriver;

namespace {

const QDate kListDay(2026, 3, 10);

class ListPostingRange : public DocumentListsTest {
protected:
    void SetUp() override
    {
        DocumentListsTest::SetUp();
        sys().setToday(kListDay);
        dCloseDate = QDate(2026, 1, 31);
        for (const char* key : {"HUTANG", "DISCBELI", "PEMBELIAN", "PPNMASUKAN", "RETURBELI", "PIUTANG", "DISCJUAL",
                                "PENJUALAN", "PPNKELUARAN"})
            setLink(key, "1100");
        addPartners();
        // One unposted document of each kind, dated today.
        addUnpostedDocuments(kListDay);
    }
    static void setLink(const char* key, const char* account)
    {
        aLinkAcc[LinkAccounts::indexOf(QLatin1String(key))] = QString::fromLatin1(account);
    }
    // The operator holds every right of `module` but, unless `post`, the post right.
    void rights(const QString& module, bool post)
    {
        exec("delete from setotorisasi where OTORTIPE='LIMITED'");
        exec("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
             "values ('LIMITED', ?, 1, 1, 1, 1, 1, ?)",
             {module, post ? 1 : 0});
        sUserGroup = QStringLiteral("LIMITED");
    }
};
ERP_DB_TEST_SUITE(ListPostingRange);

TEST_P(ListPostingRange, EachListPostsOnlyWithItsRightAndLinkAccounts)
{
    struct Case {
        const char* name;
        std::function<DocumentListWindow*()> open;
        const char* module;      // empty: the list has no posting
        const char* account;     // a link account the list needs; empty: none
        bool accountsFirst;
        const char* number;
    };
    const QList<Case> cases{
        {"purchase orders", openList<frmOrderBeli>, "", "", false, "OP-1"},
        {"goods receipts", openList<frmBeli>, "INV_BELI", "PEMBELIAN", false, "PB-1"},
        {"purchase returns", openList<frmReturBeli>, "INV_RETUR_BELI", "RETURBELI", true, "PR-1"},
        {"sales orders", openList<frmOrderJual>, "", "", false, "OJ-1"},
        {"deliveries", openList<frmJual>, "INV_JUAL", "PPNKELUARAN", false, "SJ-1"},
        {"stock adjustments", [] { return openList<frmAdjust>(QStringLiteral("A")); }, "INV_ADJUST", "", false, "AD-1"},
    };
    const QString noLink = QStringLiteral("Setting Variabel untuk koneksi ke GL belum diset, proses dibatalkan...!!!");
    const QString noRight = costing::PostingGate::noPostRightText();
    const QString everyRight = sUserGroup;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString module = QLatin1String(c.module);
        if (module.isEmpty())
            sUserGroup = everyRight;
        else
            rights(module, false);
        DocumentListWindow* list = c.open();
        ASSERT_EQ(list->tdbGrid->model()->rowCount(), 1);
        if (module.isEmpty()) {
            EXPECT_EQ(list->postDialog(), nullptr);
            list->PostRange(true);
            EXPECT_TRUE(prompter.takeTexts().isEmpty());
            continue;
        }
        ASSERT_NE(list->postDialog(), nullptr);
        const bool needsAccount = *c.account != '\0';
        if (needsAccount)
            setLink(c.account, "");
        // Neither the right nor the account: the one asked first speaks.
        list->PostRange(true);
        EXPECT_EQ(prompter.takeTexts(), QStringList{needsAccount && c.accountsFirst ? noLink : noRight});
        // The right without the account.
        rights(module, true);
        list->PostRange(false);
        EXPECT_EQ(prompter.takeTexts(), needsAccount ? QStringList{noLink} : QStringList{});
        if (needsAccount) {
            EXPECT_FALSE(list->postDialog()->isShowing());
            setLink(c.account, "1100");
            list->PostRange(false);
            EXPECT_TRUE(prompter.takeTexts().isEmpty());
        }
        // Both: the dialog on the current document, for unposting as asked.
        ASSERT_TRUE(list->postDialog()->isShowing());
        EXPECT_EQ(list->postDialog()->windowTitle(), QStringLiteral("Un Posting..."));
        EXPECT_EQ(WindowDriver(list->postDialog()).text("txtEntri0"), QLatin1String(c.number));
        list->postDialog()->reject();
        WindowDriver::settle();
        list->closeWindow();
        WindowDriver::settle();
    }
}

}  // namespace
