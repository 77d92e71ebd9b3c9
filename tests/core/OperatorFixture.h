#pragma once

// A fixture for the windows of the main window, the login and the operator's own dialogs: the fixture
// company's database, a settings folder of the test's own, the login values reset, and helpers that add
// companies, operators and access groups the way the set-up does.

#include "DbTest.h"
#include "WindowDriver.h"

#include "core/DatabaseSetup.h"
#include "core/Globals.h"
#include "core/LinkAccounts.h"
#include "core/SettingsFile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <ostream>

#include <initializer_list>
#include <utility>

// Readable texts in the failure messages.
#include "QStringPrinters.h"

namespace testsupport {

class OperatorTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        sys().setProgramFolder(m_dir.path());
        sys().setSettingsFolder(m_dir.path());
        sPTName.clear();
        sReportCompany.clear();
        sLoginTime.clear();
        sPTKet.clear();
        sLoAlamat.clear();
        sLoEmail.clear();
        dLoTglPKP = QDate();
        bIsProduction = false;
        dServerDate = QDateTime();
        dCloseDate = dLastCloseDate = dGLCloseDate = QDate();
        LinkAccounts::clear();
        sys().userid.clear();
        sys().userEmail.clear();
        sys().userHP.clear();
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(sql, params)) << cnn().errorText().toStdString() << "\n" << sql.toStdString();
    }

    void addCompany(const QString& ptid, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO setpt (PTID, PTNAMA) VALUES (?, ?)"), {ptid, name});
    }
    void addLocation(const QString& ptid, const QString& loid, const QString& city)
    {
        exec(QStringLiteral("INSERT INTO setLokasi (PTID, COMID, LONAMA, LOKOTA) VALUES (?, ?, ?, ?)"), {ptid, loid, city, city});
    }
    void addOperator(const QString& ptid, const QString& loid, const QString& opr, const QString& group,
                     const QString& password)
    {
        QString error;
        ASSERT_TRUE(DatabaseSetup::addOperator(cnn(), ptid, loid, opr, group, password, &error)) << error.toStdString();
    }
    // An access group holding only the given rights: module -> the six flags as text ("000100").
    void addGroup(const QString& group, std::initializer_list<std::pair<const char*, const char*>> rights)
    {
        exec(QStringLiteral("INSERT INTO SetOtorTipe (OTORTIPE, OTORDESC) VALUES (?, ?)"), {group, group});
        for (const auto& [module, flags] : rights) {
            const QString f = QString::fromLatin1(flags);
            QVariantList v{group, QString::fromLatin1(module)};
            for (int i = 0; i < 6; ++i)
                v << (f.at(i) == QLatin1Char('1') ? 1 : 0);
            exec(QStringLiteral("INSERT INTO SetOtorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 v);
        }
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cnn().scalar(sql, params); }
    QString storedKunci(const QString& ptid, const QString& loid, const QString& opr)
    {
        return scalar(QStringLiteral("SELECT Kunci FROM setopr WHERE PTID=? AND LOID=? AND OPR=?"), {ptid, loid, opr}).toString();
    }
    void setting(const QString& section, const QString& key, const QString& value)
    {
        WriteINI(sys().settingsFile(), section, key, value);
    }

    QTemporaryDir m_dir;
};

// Types into a box as a keyboard would, any text: the test library's typing takes ASCII only, so other
// characters (a surrogate pair as one) arrive as key events carrying their text, as an input method gives them.
inline void typeAnyText(WindowDriver& d, const QString& name, const QString& text)
{
    d.focus(name);
    auto* box = qobject_cast<QLineEdit*>(d.widget(name));
    ASSERT_TRUE(box) << name.toStdString();
    box->selectAll();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 0x80) {
            QTest::keyClicks(box, QString(text.at(i)));
            continue;
        }
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, n));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        i += n - 1;
    }
    WindowDriver::settle();
}

// What the operator types into the login dialog. Empty company or location leaves the first entry chosen.
struct LoginInput {
    LoginInput(QString o = {}, QString pw = {}, QString c = {}, QString l = {})
        : opr(std::move(o)), password(std::move(pw)), company(std::move(c)), location(std::move(l))
    {
    }
    QString opr;
    QString password;
    QString company;
    QString location;
};

// Fills the login dialog and presses OK, as an operator would (Enter after the operator name moves on and
// looks the operator up). When the dialog is still open afterwards (a refused login), `whileOpen` runs
// and Cancel is pressed.
inline void fillLogin(QWidget* dlg, const LoginInput& in, const std::function<void(WindowDriver&)>& whileOpen = {})
{
    WindowDriver d(dlg);
    if (!in.company.isEmpty())
        d.choose(QStringLiteral("cboCompany"), in.company);
    if (!in.location.isEmpty())
        d.choose(QStringLiteral("cboLokasi"), in.location);
    d.type(QStringLiteral("txtEntri0"), in.opr);
    d.key(Qt::Key_Return);
    typeAnyText(d, QStringLiteral("txtEntri1"), in.password);
    d.click(QStringLiteral("cmdSave"));
    if (dlg->isVisible()) {
        if (whileOpen)
            whileOpen(d);
        if (dlg->isVisible())
            d.click(QStringLiteral("cmdCancel"));
    }
}

}  // namespace testsupport
