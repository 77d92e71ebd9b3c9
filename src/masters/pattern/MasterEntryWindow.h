#pragma once

#include "masters/pattern/CodeMasterData.h"
#include "platform/ui/EntryWindow.h"
#include "platform/ui/FormBuilder.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class MasterData;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The modal entry window of a master, on the list's data class:
//
//   open     the code box is locked when editing (lockKey); the first activation fills the boxes from the
//            current row (edit) or empties them (new), sets the caption and the focus. It runs within the
//            opening, before the window shows (EntryWindow::setFillsBeforeShowing): a statement of the opening
//            that fails (a window's own reads in onLoad and onFirstActivate included) keeps the window closed,
//            told with a log reference
//   save     every required box, in order, must hold more than blanks (else its alert and the focus goes
//            there); the save question (No stops quietly); the boxes go into the data class's properties
//            and the data class writes; a duplicate code is told by IsExists and the focus goes back to the
//            code box; any other error by IsError; both keep the window open with what was typed
//   saved    a new record clears the boxes for the next one and the window stays open; an edit closes it;
//            MeClose(saved) tells the list whether anything was saved during this showing
//   cancel   Cancel, Escape and the close box ask "Data belum disimpan, tutup tanpa menyimpan perubahan... ?"
//            when a box differs from what the window showed when it opened or last saved ("No" keeps the
//            window open with everything typed); unchanged, it closes at once; a close the program asks for
//            does not ask
//
// A box is bound to its property once (Binding); a concrete window declares its boxes and texts and
// overrides a hook only where it differs. A text box names the column it fills and takes no more characters
// than that column holds (read from the database, textColumnWidth): no window types a limit by hand.
class MasterEntryWindow : public ui::EntryWindow {
    Q_OBJECT
public:
    explicit MasterEntryWindow(QWidget* parent = nullptr);

    // Captions, save question and the duplicate text from the master's words: word for messages ("Kategori"),
    // thing for captions ("Kategori Produk"): "Tambah Data <thing>", "Edit Data <thing>",
    // "Simpan perubahan data <word> ini... ?", "<word> ID '<code>'".
    void setWords(const QString& word, const QString& thing);

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Whether a box differs from what the window showed when it opened or last saved.
    bool hasUnsavedChanges() const override;

protected:
    // The table column a text box fills.
    struct Column {
        const char* table;
        const char* column;
    };
    // How many characters the column holds (0: no limit).
    static int widthOf(const Column& column);

    struct Binding {
        QWidget* box = nullptr;
        std::function<void()> show{};     // property -> box
        std::function<void()> take{};     // box -> property
        std::function<void()> clear{};    // the box of a new record
        std::function<QString()> text{};  // what the required check looks at
        QString emptyMessage{};           // required when not empty
    };

    QLineEdit* addText(const QString& name, const QString& label, const Column& column, bool upperCase,
                       std::function<QString()> get, std::function<void(const QString&)> set,
                       const QString& emptyMessage = QString());
    QPlainTextEdit* addMemo(const QString& name, const QString& label, const Column& column,
                            std::function<QString()> get, std::function<void(const QString&)> set);
    QCheckBox* addCheck(const QString& name, const QString& caption, std::function<bool()> get,
                        std::function<void(bool)> set, bool newValue = false);
    void addBinding(const Binding& binding) { m_bindings << binding; }
    // The standard code box (txtEntri0, upper case) and name box (txtEntri1) of a master, with the alerts
    // "Kode <word> tidak boleh kosong...!!!" and "Keteragan <word> tidak boleh kosong...!!!".
    QLineEdit* addCodeBox(const QString& label, const Column& column, std::function<QString()> get,
                          std::function<void(const QString&)> set);
    QLineEdit* addNameBox(const QString& label, const Column& column, std::function<QString()> get,
                          std::function<void(const QString&)> set);
    void addSaveCancel();

    ui::FormBuilder& form() { return m_form; }
    MasterData* entryData() const { return m_data; }
    void setEntryData(MasterData* data) { m_data = data; }
    void setCaptions(const QString& forNew, const QString& forEdit);
    void setSaveQuestion(const QString& question) { m_question = question; }
    void setExistsText(std::function<QString()> text) { m_existsText = std::move(text); }
    // The box that takes the focus for a new record and after a duplicate (the code box by default).
    void setCodeBox(QWidget* box) { m_codeBox = box; }
    void setDuplicateFocus(QWidget* box) { m_duplicateFocus = box; }
    void setEditFocus(QWidget* box) { m_editFocus = box; }
    // The box a new record starts in, also after a new record was saved (the code box by default).
    void setNewFocus(QWidget* box) { m_newFocus = box; }
    QWidget* codeBox() const { return m_codeBox; }

    // --- hooks ---------------------------------------------------------------------------------------------
    // Locks the code box when editing.
    virtual void lockKey();
    // Reads the row being edited into the properties (GetData).
    virtual void readCurrent();
    // Writes the properties (UpdateData with the is-new flag).
    virtual void writeData(bool isNew) = 0;
    // After a new record was saved: empties the boxes and puts the focus into the code box.
    virtual void clearForNext();
    virtual bool isNotValid();
    // After the data class wrote without error, before the window clears or closes: the rows a window
    // writes beside its record (one at a time, each reporting its own failure).
    virtual void afterWrite() {}

    void onLoad() override;
    void onFirstActivate() override;
    void onUnload() override;
    // What the window shows now counts as unchanged (after the first activation and after each save, once the
    // window's own steps of either are done).
    void markUnchanged();
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void showData();
    void saveData();
    void tellSaved();

    ui::FormBuilder m_form;
    QList<Binding> m_bindings;
    MasterData* m_data = nullptr;
    QString m_word, m_newCaption, m_editCaption, m_question;
    std::function<QString()> m_existsText;
    QPointer<QWidget> m_codeBox, m_duplicateFocus, m_editFocus, m_newFocus;
    QStringList m_unchanged;
    bool m_marked = false;
    // Under the boxes once a new record was saved: "Data <word> <code> tersimpan" (the code as saved, a
    // generated one included), the window being cleared for the next.
    QPointer<QLabel> m_savedNote;
};

// The typed entry window of a data class: ShowMe(data class, is-new flag) as the list calls it, and the
// bindings in terms of the class's own properties.
template <class Data>
class MasterEntryOf : public MasterEntryWindow {
public:
    using Getter = QString (Data::*)() const;
    using Setter = void (Data::*)(const QString&);

    void ShowMe(Data* data, bool isNew)
    {
        setEntryData(data);
        showModal(isNew);
    }
    Data* dataClass() const { return static_cast<Data*>(entryData()); }

protected:
    using MasterEntryWindow::addCodeBox;
    using MasterEntryWindow::addNameBox;
    // The code and name boxes of a code master, on its key and description columns and its ID and
    // Description properties.
    QLineEdit* addCodeBox(const QString& label)
        requires std::is_base_of_v<CodeMasterData, Data>
    {
        return addCodeBox(label, {Data::kTable.table, Data::kTable.key}, getter(&Data::ID), setter(&Data::setID));
    }
    QLineEdit* addNameBox(const QString& label)
        requires std::is_base_of_v<CodeMasterData, Data>
    {
        return addNameBox(label, {Data::kTable.table, Data::kTable.desc}, getter(&Data::Description),
                          setter(&Data::setDescription));
    }
    // A further text box of the data class's own table.
    QLineEdit* addText(const QString& name, const QString& label, const char* column, Getter get, Setter set,
                       const QString& emptyMessage = QString())
        requires std::is_base_of_v<CodeMasterData, Data>
    {
        return MasterEntryWindow::addText(name, label, {Data::kTable.table, column}, false, getter(get), setter(set),
                                          emptyMessage);
    }
    using MasterEntryWindow::addText;

    std::function<QString()> getter(Getter g)
    {
        return [this, g] { return (dataClass()->*g)(); };
    }
    std::function<void(const QString&)> setter(Setter s)
    {
        return [this, s](const QString& v) { (dataClass()->*s)(v); };
    }
    void writeData(bool isNew) override { dataClass()->UpdateData(isNew); }
};
