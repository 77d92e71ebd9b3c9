// The older password cipher, kept to accept passwords stored before hashing; its keys are settings.
#include "core/Globals.h"
#include "core/SettingsFile.h"
#include "core/clsSystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class PasswordCipher : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_sys.setProgramFolder(m_dir.path());
        m_sys.setSettingsFolder(m_dir.path());
    }
    void key(const char* name, const QString& value) { WriteINI(m_sys.settingsFile(), QStringLiteral("SECURITY"), QString::fromLatin1(name), value); }

    QTemporaryDir m_dir;
    clsSystem m_sys;
};

TEST_F(PasswordCipher, WithoutAKeyNothingIsEnciphered)
{
    bool ok = true;
    EXPECT_EQ(m_sys.Enkripsi(QStringLiteral("ABC"), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_sys.Dekripsi(QStringLiteral("ABC"), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_sys.Encrypt(QStringLiteral("ABC"), true, &ok), QString());
    EXPECT_FALSE(ok);
    // The empty text is its own cipher.
    EXPECT_EQ(m_sys.Dekripsi(QString(), &ok), QString());
    EXPECT_TRUE(ok);
}

TEST_F(PasswordCipher, EveryCharacterMovesByItsKeyCharacter)
{
    const QString k = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY.");  // 26 characters
    key("CIPHERKEY", k);
    bool ok = false;
    // 'A' (65) + 'A' (65) - 10 = 120 'x'; 'B' + 'B' - 10 = 122 'z'.
    EXPECT_EQ(m_sys.Enkripsi(QStringLiteral("AB"), &ok), QStringLiteral("xz"));
    EXPECT_TRUE(ok);
    // The 27th character pairs with the first key character again.
    const QString text = QString(26, QLatin1Char('0')) + QLatin1Char('A');
    const QString c = m_sys.Enkripsi(text, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(c.size(), 27);
    EXPECT_EQ(c.at(26), QLatin1Char('x'));
    EXPECT_EQ(m_sys.Dekripsi(c, &ok), text);
    EXPECT_TRUE(ok);
    // Codes out of 0..255 are refused.
    EXPECT_EQ(m_sys.Enkripsi(QString(QChar(250)), &ok), QString());
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_sys.Dekripsi(QStringLiteral("\x01"), &ok), QString());
    EXPECT_FALSE(ok);
}

TEST_F(PasswordCipher, SecondCipherAlwaysGivesTheKeysLength)
{
    key("CIPHERKEY2", QStringLiteral("ABCDEFGHIJKLMNOPQRS"));  // 19 characters
    bool ok = false;
    const QString c = m_sys.Encrypt(QStringLiteral("AB"), true, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(c.size(), 19);
    EXPECT_EQ(c.at(0).unicode(), 65 + 65);
    EXPECT_EQ(c.at(2).unicode(), 255 - 'C');  // filler
    EXPECT_EQ(m_sys.Encrypt(c, false, &ok), QStringLiteral("AB"));
    EXPECT_TRUE(ok);
    // Characters beyond the 19th are dropped.
    EXPECT_EQ(m_sys.Encrypt(m_sys.Encrypt(QString(25, QLatin1Char('0')), true), false), QString(19, QLatin1Char('0')));
}
