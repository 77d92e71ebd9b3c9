#pragma once

#include "masters/partners/PartnerRelation.h"
#include "masters/pattern/MasterEntryWindow.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;

namespace ui {
class NumericBox;
}

// What the supplier and customer entry windows share: the company's row of one supplier or customer on a
// "Master" tab, the partner's contact persons one at a time on a "Hub. Dgn" tab. The row is written by the
// pattern's save through PartnerRelation::UpdateData (rows come with their links, so adding is refused by
// the data class); the contact shown in the panel is written right after a successful save, and by the
// panel's own buttons. The contact panel is a small state machine:
//
//   shut     adding: boxes open, the seven buttons off
//   browse   a stored contact shown, boxes locked; New, Edit, Delete, Previous, Next
//   edit     a new contact (contact-new flag) or the shown one; Save and Cancel
//
// Terms are whole days from 0 to 32767; the currency list holds the currency codes and is enabled only
// while adding.
class PartnerRelationIn : public MasterEntryOf<PartnerRelation> {
    Q_OBJECT
public:
    QTabWidget* SSTab1 = nullptr;
    QWidget* txtEntri[12] = {};  // 2 is the address (several lines)
    ui::NumericBox* tdbNum = nullptr;
    QComboBox* cboUang = nullptr;
    QComboBox* cboRayon = nullptr;  // customers only
    QWidget* txtEntriDtl[13] = {};  // 5 is the address (several lines)
    QPushButton* Command1[7] = {};  // New, Edit, Delete, Save, Cancel, Previous, Next

    // True while the contact panel holds a contact that its save inserts.
    bool newContact() const { return m_newContact; }

protected:
    // kind "S" or "C"; word for the messages ("Vendor", "Customer"); the labels of the code and name boxes.
    PartnerRelationIn(const QString& kind, const QString& word, const QString& codeLabel, const QString& nameLabel);

    // Fills a list from a query's first column (an unreadable list stays empty).
    static void fill(QComboBox* combo, const QString& sql, const QVariantList& params = {});
    // A drop-down list bound to a text property: shows the equal entry (none when no entry equals it), takes
    // the chosen text, a new record selects the first (or the last) entry.
    void addList(QComboBox* combo, QString PartnerRelation::*prop, const QString& emptyMessage, bool lastForNew = false);

    void lockKey() override;
    void onLoad() override;
    void onFirstActivate() override;
    void clearForNext() override;
    bool isNotValid() override;
    void afterWrite() override;
    // The lists of the window, filled at every showing.
    virtual void fillLists();

private:
    enum { New, Edit, Delete, Save, Cancel, Previous, Next };

    void buildMaster(QWidget* page, const QString& codeLabel, const QString& nameLabel);
    void buildContact(QWidget* page);
    void openContacts();
    void loadContact(bool show);
    void setContactMode(bool edit);
    void contactButton(int index);
    // Re-reads the contacts and shows the first one (browse), or starts a new one when there is none (edit).
    void reloadContacts();
    bool saveContact();
    void focusFirst();

    QString m_kind, m_word;
    bool m_newContact = false;
};
