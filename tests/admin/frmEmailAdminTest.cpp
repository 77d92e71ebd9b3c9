// The administrator e-mail setup: the boxes show the stored row of the chosen code, read again on every
// change of code; save adds or rewrites the row of company, location and code and closes; a failed read or
// write is shown and the window stays open with nothing written, and after a failed read Save waits.

#include "DbTest.h"
#include "WindowDriver.h"
#include "WordedFailure.h"
#include "admin/AdminMenus.h"
#include "admin/frmEmailAdmin.h"
#include "core/Globals.h"
#include "core/OpenerRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "QStringPrinters.h"

using namespace testsupport;

namespace {

const QStringList kBoxes{QStringLiteral("txtEntri0"), QStringLiteral("txtEntri1"), QStringLiteral("txtEntri2"),
                         QStringLiteral("txtEntri3"), QStringLiteral("txtEntri4")};

class EmailAdminWindow : public DbTest {
protected:
    QStringList rows() { return tableContents({QStringLiteral("Inv_Setup_Admin_Email")}); }
    QStringList boxes(WindowDriver& d)
    {
        QStringList out;
        for (const QString& b : kBoxes)
            out << d.text(b);
        return out;
    }
    void fill(WindowDriver& d, const QStringList& texts)
    {
        for (int i = 0; i < 4; ++i) {
            d.type(kBoxes[i], texts.value(i));
            if (texts.value(i).isEmpty())
                d.key(Qt::Key_Backspace);  // the selected text goes
        }
        // The description is multi-line: pasted, as a line end cannot be typed as a key of the text.
        d.focus(kBoxes[4]);
        d.get<QPlainTextEdit>(kBoxes[4])->setPlainText(texts.value(4));
    }
    void addRow(const QString& ptid, const QString& loid, const QString& menu, const QString& name)
    {
        ASSERT_TRUE(cnn().execute(QStringLiteral("INSERT INTO Inv_Setup_Admin_Email (PTID, LOID, Menu, TOName, TOEmail, CCName, "
                                                 "CCEmail, Description) VALUES (?, ?, ?, ?, 'a@b.c', NULL, '', 'Catatan')"),
                                  {ptid, loid, menu, name}));
    }
};

TEST_P(EmailAdminWindow, SaveAddsTheRowAndAnotherSaveRewritesOnlyItsTexts)
{
    // Another location's row of the same code is never read or touched.
    addRow(sPTID, QStringLiteral("ZZ"), QStringLiteral("TT"), QStringLiteral("Lain"));
    const QStringList typed{QStringLiteral("Budi 'Admin'"), QStringLiteral("budi@contoh.co.id"), QStringLiteral("C:\\Susi"),
                            QStringLiteral("susi@contoh.co.id"), QStringLiteral("Mohon kirim kembali\ntanda terima")};
    {
        frmEmailAdmin w;
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Setup Admin Email"));
        WindowDriver d(&w);
        onNextModal([&](QWidget*) {
            EXPECT_EQ(d.text(QStringLiteral("cboModule")), QStringLiteral("TT"));
            EXPECT_EQ(d.get<QComboBox>(QStringLiteral("cboModule"))->count(), 2);
            EXPECT_EQ(boxes(d), QStringList(5, QString()));
            EXPECT_TRUE(w.isNewRecord());
            fill(d, typed);
            d.click(QStringLiteral("cmdSave"));
        });
        w.ShowMe();
        EXPECT_TRUE(w.isSaved());
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Inv_Setup_Admin_Email|GEN|K|TT|Budi 'Admin'|budi@contoh.co.id|C:\\Susi|"
                                                  "susi@contoh.co.id|Mohon kirim kembali\ntanda terima"),
                                   QStringLiteral("Inv_Setup_Admin_Email|GEN|ZZ|TT|Lain|a@b.c|<null>||Catatan")}));
    {
        frmEmailAdmin w;
        WindowDriver d(&w);
        onNextModal([&](QWidget*) {
            EXPECT_EQ(boxes(d), typed);
            EXPECT_FALSE(w.isNewRecord());
            // Empty boxes are stored as empty texts.
            fill(d, {QStringLiteral("Andi"), QString(), QString(), QString(), QString()});
            d.click(QStringLiteral("cmdSave"));
        });
        w.ShowMe();
    }
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("Inv_Setup_Admin_Email|GEN|K|TT|Andi||||"),
                                   QStringLiteral("Inv_Setup_Admin_Email|GEN|ZZ|TT|Lain|a@b.c|<null>||Catatan")}));
}

TEST_P(EmailAdminWindow, ChangingTheCodeShowsItsStoredRowAndDropsWhatWasTyped)
{
    addRow(sPTID, sLOID, QStringLiteral("TT"), QStringLiteral("Penerima TT"));
    const QStringList before = rows();
    frmEmailAdmin w;
    WindowDriver d(&w);
    onNextModal([&](QWidget*) {
        EXPECT_EQ(boxes(d), (QStringList{QStringLiteral("Penerima TT"), QStringLiteral("a@b.c"), QString(), QString(),
                                         QStringLiteral("Catatan")}));
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("Diketik"));
        d.choose(QStringLiteral("cboModule"), QStringLiteral("PO"));
        EXPECT_EQ(boxes(d), QStringList(5, QString()));
        EXPECT_TRUE(w.isNewRecord());
        d.type(QStringLiteral("txtEntri4"), QStringLiteral("Catatan PO"));
        d.choose(QStringLiteral("cboModule"), QStringLiteral("TT"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("Penerima TT"));
        EXPECT_FALSE(w.isNewRecord());
        // The boxes take no more than their columns hold.
        d.type(QStringLiteral("txtEntri1"), QString(10000, QLatin1Char('x')));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri1")).size(), 100);
        d.click(QStringLiteral("cmdCancel"));
    });
    w.ShowMe();
    EXPECT_FALSE(w.isSaved());
    EXPECT_EQ(rows(), before);
}

TEST_P(EmailAdminWindow, AFailedReadOrWriteIsShownAndTheWindowStaysOpen)
{
    addRow(sPTID, sLOID, QStringLiteral("PO"), QStringLiteral("Penerima PO"));
    const QStringList before = rows();
    frmEmailAdmin w;
    WindowDriver d(&w);
    onNextModal([&](QWidget*) {
        // The read of the chosen code fails.
        cnn().failStatement(1);
        d.choose(QStringLiteral("cboModule"), QStringLiteral("PO"));
        const QStringList toldRead = prompter.takeTexts();
        ASSERT_EQ(toldRead.size(), 1);
        EXPECT_TRUE(toldRead[0].startsWith(QStringLiteral("Membaca Setup Admin Email PO gagal: "))) << toldRead[0];
        EXPECT_TRUE(isWordedFailure(toldRead[0])) << toldRead[0];
        EXPECT_EQ(boxes(d), QStringList(5, QString()));
        // The empty boxes are no row without texts: Save waits for a read that answers.
        EXPECT_FALSE(d.enabled(QStringLiteral("cmdSave")));
        d.choose(QStringLiteral("cboModule"), QStringLiteral("TT"));
        EXPECT_TRUE(d.enabled(QStringLiteral("cmdSave")));
        d.choose(QStringLiteral("cboModule"), QStringLiteral("PO"));
        EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("Penerima PO"));
        // The write fails: shown, nothing written, the window stays with the texts as typed.
        d.type(QStringLiteral("txtEntri0"), QStringLiteral("Baru"));
        cnn().failStatement(1);
        d.click(QStringLiteral("cmdSave"));
        const QList<ScriptedPrompter::Message> m = prompter.take();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].kind, QStringLiteral("Error"));
        EXPECT_TRUE(m[0].text.startsWith(QStringLiteral("Menyimpan Setup Admin Email PO gagal: "))) << m[0].text;
        EXPECT_TRUE(isWordedFailure(m[0].text)) << m[0].text;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(d.text(QStringLiteral("txtEntri0")), QStringLiteral("Baru"));
        EXPECT_EQ(rows(), before);
        d.click(QStringLiteral("cmdCancel"));
    });
    w.ShowMe();
    EXPECT_FALSE(w.isSaved());
    EXPECT_EQ(rows(), before);
}

TEST_P(EmailAdminWindow, OpensThroughTheRegistry)
{
    registerAdminWindows();
    bool seen = false;
    onNextModal([&](QWidget* dlg) {
        seen = dlg->objectName() == QLatin1String("frmEmailAdmin");
        WindowDriver(dlg).click(QStringLiteral("cmdCancel"));
    });
    EXPECT_TRUE(OpenerRegistry::instance().open(QStringLiteral("frmEmailAdmin"), {}));
    EXPECT_TRUE(seen);
}

ERP_DB_TEST_SUITE(EmailAdminWindow);

}  // namespace
