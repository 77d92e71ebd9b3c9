/*
 * Edits one record of a data class in a modal window, moving values through a list of bindings
 * that tie each box to its property. Opening runs the bindings' show or clear steps; saving checks
 * the boxes, asks, runs the take steps, writes, and then reads the outcome from the shared error
 * state. Boxes are checked in the order they were added. A snapshot of the boxes, taken once they
 * are filled and again after a new record is saved, decides whether closing has anything to lose.
 */
#include "masters/pattern/MasterEntryWindow.h"

#include "core/FailureReport.h"
#include "core/Globals.h"
#include "core/clsSystem.h"
#include "masters/pattern/ColumnWidth.h"
#include "masters/pattern/MasterData.h"
#include "platform/ui/EntryState.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

MasterEntryWindow::MasterEntryWindow(QWidget* parent) : ui::EntryWindow(parent), m_form(this)
{
    // The boxes are filled (the window's own first steps included) while the window opens: a read of them that
    // fails keeps the window closed and is told, never empty boxes shown as if the record held nothing.
    setFillsBeforeShowing();
}

// Call this before addCodeBox and addNameBox: they build the word into their alerts as they run,
// while the duplicate text reads it only when a save needs it.
void MasterEntryWindow::setWords(const QString& word, const QString& thing)
{
    m_word = word;
    setCaptions(QStringLiteral("Tambah Data ") + thing, QStringLiteral("Edit Data ") + thing);
    m_question = QStringLiteral("Simpan perubahan data ") + word + QStringLiteral(" ini... ?");
}

void MasterEntryWindow::setCaptions(const QString& forNew, const QString& forEdit)
{
    m_newCaption = forNew;
    m_editCaption = forEdit;
}

int MasterEntryWindow::widthOf(const Column& column)
{
    return textColumnWidth(oCnn, QString::fromLatin1(column.table), QString::fromLatin1(column.column));
}

QLineEdit* MasterEntryWindow::addText(const QString& name, const QString& label, const Column& column, bool upperCase,
                                      std::function<QString()> get, std::function<void(const QString&)> set,
                                      const QString& emptyMessage)
{
    QLineEdit* box = m_form.text(name, label, widthOf(column), upperCase);
    Binding b;
    b.box = box;
    // These steps are only stored here and run later, so a window can declare its boxes while
    // m_data is still null.
    b.show = [box, get] { box->setText(get()); };
    b.take = [box, set] { set(box->text()); };
    b.clear = [box] { box->clear(); };
    b.text = [box] { return box->text(); };
    b.emptyMessage = emptyMessage;
    m_bindings << b;
    return box;
}

QPlainTextEdit* MasterEntryWindow::addMemo(const QString& name, const QString& label, const Column& column,
                                           std::function<QString()> get, std::function<void(const QString&)> set)
{
    QPlainTextEdit* box = m_form.memo(name, label, widthOf(column));
    // Tab moves on to the next box, as it does in the one-line boxes, instead of typing a tab into
    // the text.
    box->setTabChangesFocus(true);
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setPlainText(get()); };
    b.take = [box, set] { set(box->toPlainText()); };
    b.clear = [box] { box->clear(); };
    b.text = [box] { return box->toPlainText(); };
    m_bindings << b;
    return box;
}

QCheckBox* MasterEntryWindow::addCheck(const QString& name, const QString& caption, std::function<bool()> get,
                                       std::function<void(bool)> set, bool newValue)
{
    QCheckBox* box = m_form.check(name, caption);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);  // as wide as its caption: a click beside it is no tick
    Binding b;
    b.box = box;
    b.show = [box, get] { box->setChecked(get()); };
    b.take = [box, set] { set(box->isChecked()); };
    // No text function is set, so the required check passes over a check box.
    b.clear = [box, newValue] { box->setChecked(newValue); };
    m_bindings << b;
    return box;
}

QLineEdit* MasterEntryWindow::addCodeBox(const QString& label, const Column& column, std::function<QString()> get,
                                         std::function<void(const QString&)> set)
{
    // `get` is copied here, not moved, because the duplicate text below needs it too. That text is
    // asked for after the take steps, so it names the code just tried.
    QLineEdit* box = addText(QStringLiteral("txtEntri0"), label, column, true, get, std::move(set),
                             QStringLiteral("Kode ") + m_word + QStringLiteral(" tidak boleh kosong...!!!"));
    m_codeBox = box;
    m_existsText = [this, get] { return m_word + QStringLiteral(" ID '") + get() + QLatin1Char('\''); };
    return box;
}

QLineEdit* MasterEntryWindow::addNameBox(const QString& label, const Column& column, std::function<QString()> get,
                                         std::function<void(const QString&)> set)
{
    QLineEdit* box = addText(QStringLiteral("txtEntri1"), label, column, false, std::move(get), std::move(set),
                             QStringLiteral("Keteragan ") + m_word + QStringLiteral(" tidak boleh kosong...!!!"));
    m_editFocus = box;
    return box;
}

void MasterEntryWindow::addSaveCancel()
{
    auto [save, cancel] = m_form.saveCancel();
    cmdSave = save;
    cmdCancel = cancel;
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
    // could then press one.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, [this] { saveData(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// --- the flow -----------------------------------------------------------------------------------------------------

void MasterEntryWindow::onLoad() { lockKey(); }

void MasterEntryWindow::lockKey()
{
    // Set both ways, so a window used for an edit and then for a new record unlocks again. A code
    // box that is no QLineEdit is left as it is; such a window overrides this.
    if (auto* code = qobject_cast<QLineEdit*>(m_codeBox.data()))
        code->setReadOnly(!isNew());
}

void MasterEntryWindow::readCurrent() { m_data->GetData(); }

void MasterEntryWindow::onFirstActivate() { showData(); }

void MasterEntryWindow::showData()
{
    // A new record leaves the properties alone: they keep what they held until a save runs the
    // take steps.
    if (isNew()) {
        for (const Binding& b : m_bindings)
            if (b.clear)
                b.clear();
        setWindowTitle(m_newCaption);
        if (QWidget* w = m_newFocus ? m_newFocus.data() : m_codeBox.data())
            w->setFocus();
        return;
    }
    // Must come before the show steps, which read the properties it fills.
    readCurrent();
    for (const Binding& b : m_bindings)
        if (b.show)
            b.show();
    setWindowTitle(m_editCaption);
    if (QWidget* w = m_editFocus ? m_editFocus.data() : m_codeBox.data())
        w->setFocus();
}

bool MasterEntryWindow::isNotValid()
{
    for (const Binding& b : m_bindings) {
        // Three blanks count as empty. Only the first empty required box is told; the rest wait
        // for the next try.
        if (b.emptyMessage.isEmpty() || !b.text || !b.text().trimmed().isEmpty())
            continue;
        oSystem->SayAlert(b.emptyMessage);
        if (b.box->isEnabled())
            b.box->setFocus();
        return true;
    }
    // Asked once every required box is filled. A No returns true, so saveData stops just as it
    // does for an empty box.
    return !oSystem->AskDialog(m_question);
}

void MasterEntryWindow::saveData()
{
    // A failure of the checks or of the save names it: "Simpan Data Area A9 gagal: ...".
    const auto* code = qobject_cast<const QLineEdit*>(m_codeBox.data());
    // simplified() closes the gap an empty word leaves: "Simpan Data", "" and "A9" read "Simpan
    // Data A9". The object lives until saveData returns, which spans the write and afterWrite.
    const failure::Doing naming(QStringList{QStringLiteral("Simpan Data"), m_word.trimmed(), code ? code->text().trimmed() : QString()}
                                    .join(QLatin1Char(' ')).simplified());
    if (isNotValid())
        return;
    // Boxes are taken only after a Yes, so a refused save leaves the data class's properties
    // untouched.
    for (const Binding& b : m_bindings)
        if (b.take)
            b.take();
    writeData(isNew());
    // Asked before IsError, so that a duplicate gets its own message and focus. Either way the
    // boxes have not been cleared yet.
    if (oSystem->IsExists(m_existsText ? m_existsText() : QString())) {
        QWidget* w = m_duplicateFocus ? m_duplicateFocus.data() : m_codeBox.data();
        if (w && w->isEnabled())
            w->setFocus();
        return;
    }
    if (oSystem->IsError())
        return;
    afterWrite();
    setSaved();
    if (isNew()) {
        // The order matters: tellSaved reads the code from its box before clearForNext empties it,
        // and markUnchanged comes last so that the emptied boxes count as unchanged and Cancel
        // closes without asking.
        tellSaved();
        clearForNext();
        markUnchanged();
    } else {
        accept();
    }
}

void MasterEntryWindow::tellSaved()
{
    const auto* code = qobject_cast<const QLineEdit*>(m_codeBox.data());
    const QString saved = code ? code->text().trimmed() : QString();
    // The label is made at the first save of a new record and reused afterwards.
    if (!m_savedNote) {
        m_savedNote = new QLabel(this);
        m_savedNote->setObjectName(QStringLiteral("lblSaved"));
        m_form.addWide(m_savedNote, 0);
        setSavedNote(m_savedNote);
    }
    // "Area" and "A9" give "Data Area A9 tersimpan"; without word and code it reads "Data
    // tersimpan".
    m_savedNote->setText(QStringLiteral("Data ") + (m_word.isEmpty() ? QString() : m_word + QLatin1Char(' '))
                         + (saved.isEmpty() ? QString() : saved + QLatin1Char(' ')) + QStringLiteral("tersimpan"));
}

void MasterEntryWindow::clearForNext()
{
    for (const Binding& b : m_bindings)
        if (b.clear)
            b.clear();
    if (QWidget* w = m_newFocus ? m_newFocus.data() : m_codeBox.data())
        w->setFocus();
}

// The window does not own the data class, so the pointer is dropped, not deleted. The bindings
// that go through it must not run until the next ShowMe sets it.
void MasterEntryWindow::onUnload() { m_data = nullptr; }

// --- closing without losing what was typed ------------------------------------------------------------------

void MasterEntryWindow::markUnchanged()
{
    m_unchanged = ui::entryState(this);
    // A flag of its own, because an empty snapshot is also what a window without one holds.
    m_marked = true;
}

bool MasterEntryWindow::hasUnsavedChanges() const { return isShowing() && m_marked && ui::entryState(this) != m_unchanged; }

void MasterEntryWindow::showEvent(QShowEvent* event)
{
    // The first showing fills the boxes (onFirstActivate, a window's own included): what it leaves is unchanged.
    const bool first = isShowing() && !m_marked;
    ui::EntryWindow::showEvent(event);
    // A later show event within the same showing finds m_marked set and keeps the old snapshot; a
    // fresh one would make typed text count as unchanged. The second isShowing test skips a window
    // that closed during the base call.
    if (first && isShowing())
        markUnchanged();
}

void MasterEntryWindow::done(int result)
{
    ui::EntryWindow::done(result);
    // When the window stays open after the base call, the snapshot stays too and the typed changes
    // still count. Once it has closed, the next showing takes its own.
    if (!isShowing()) {
        m_marked = false;
        m_unchanged.clear();
    }
}

#include "moc_MasterEntryWindow.cpp"
