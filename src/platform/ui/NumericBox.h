#pragma once

#include <QLineEdit>

namespace ui {

// A right-aligned number box: shows its value with the display format ("#,##0.00", "#,##0", ...) while it
// does not have the focus, and the plain number (no grouping) while it is edited. Typing accepts digits,
// one decimal point and, unless turned off, a leading minus; a digit (or a pasted number) that would make
// the text hold more digits than a double keeps is refused, and the box keeps what it had. value() is the number typed (not rounded to
// the format); an empty box is 0. Set the number with setValue (setText would bypass it).
class NumericBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit NumericBox(QWidget* parent = nullptr, const QString& format = QStringLiteral("#,##0.00"));

    double value() const;  // while the box is being edited: the text typed so far
    void setValue(double value);
    QString format() const { return m_format; }
    void setFormat(const QString& format);
    void setAllowNegative(bool on);
    bool allowNegative() const { return m_negative; }

signals:
    void valueChanged(double value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeTyped();
    void showFormatted();
    void updateValidator();

    double m_value = 0;
    QString m_format;
    bool m_negative = true;
    bool m_editing = false;
};

}  // namespace ui
