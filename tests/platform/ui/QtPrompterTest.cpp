// The program's message boxes, shown and answered through the modal-window harness.
#include "WindowDriver.h"

#include "platform/ui/QtPrompter.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using testsupport::onNextModal;

namespace {

// Puts up the prompter's real message boxes and checks how each looks and what it answers. A
// handler is queued with onNextModal before every prompter call, because the call returns only
// once its box is answered. The handler copies the box through readBox where its look matters,
// then clicks or presses a key to end it. The expectations follow the call and read the copy, not
// the box.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// A widget that is no message box fails the expectation but still yields a default Seen, so the
// handler goes on to its click or key.
Seen readBox(QWidget* w)
{
    Seen s;
    auto* box = qobject_cast<QMessageBox*>(w);
    EXPECT_NE(box, nullptr);
    if (!box)
        return s;
    s.title = box->windowTitle();
    s.text = box->text();
    s.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        s.buttons << box->standardButton(b);
    // Without a default button the field keeps NoButton.
    if (box->defaultButton())
        s.defaultButton = box->standardButton(box->defaultButton());
    return s;
}

}  // namespace

TEST(QtPrompter, ErrorAndAlertBoxes)
{
    ui::QtPrompter prompter;
    Seen seen;
    onNextModal([&](QWidget* w) {
        seen = readBox(w);
        testsupport::WindowDriver(w).click(QStringLiteral("OK"));
    });
    prompter.sayError(QStringLiteral("Koneksi gagal"));
    EXPECT_EQ(seen.title, QStringLiteral("Error"));
    EXPECT_EQ(seen.text, QStringLiteral("Koneksi gagal"));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});

    onNextModal([&](QWidget* w) {
        seen = readBox(w);
        testsupport::WindowDriver(w).key(Qt::Key_Return);
    });
    prompter.sayAlert(QStringLiteral("Kode Kategori tidak boleh kosong...!!!"));
    EXPECT_EQ(seen.title, QStringLiteral("Alert"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

TEST(QtPrompter, AskDialogHasNoAsItsDefault)
{
    ui::QtPrompter prompter;
    Seen seen;
    onNextModal([&](QWidget* w) {
        seen = readBox(w);
        testsupport::WindowDriver(w).key(Qt::Key_Return);  // Enter takes the default
    });
    EXPECT_FALSE(prompter.askDialog(QStringLiteral("Hapus Data Kategori 'A' Ini ?")));
    EXPECT_EQ(seen.title, QStringLiteral("Ask Dialog"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::Yes));
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::No));
    // Together with the two checks above this means exactly Yes and No, in whatever order the
    // platform lays them out.
    EXPECT_EQ(seen.buttons.size(), 2);

    onNextModal([&](QWidget* w) { testsupport::WindowDriver(w).click(QStringLiteral("Yes")); });
    EXPECT_TRUE(prompter.askDialog(QStringLiteral("Simpan ?")));
    // Escape has to answer as No does, so that dismissing the question is not taken for consent.
    onNextModal([&](QWidget* w) { testsupport::WindowDriver(w).key(Qt::Key_Escape); });
    EXPECT_FALSE(prompter.askDialog(QStringLiteral("Simpan ?")));
}
