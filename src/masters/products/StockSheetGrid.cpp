#include "masters/products/StockSheetGrid.h"

#include <QKeyEvent>
#include <QLineEdit>

StockSheetGrid::StockSheetGrid(QWidget* parent) : ui::LineGrid(parent) {}

bool StockSheetGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool wasEditing = isEditing();
    const bool opened = ui::LineGrid::edit(index, trigger, event);
    if (opened && !wasEditing && isEditing())
        if (QWidget* editor = indexWidget(index)) {
            m_enterPressed = false;
            editor->installEventFilter(this);
            if (auto* box = qobject_cast<QLineEdit*>(editor); box && m_maxLength.value(index.column()) > 0)
                box->setMaxLength(m_maxLength.value(index.column()));
        }
    return opened;
}

bool StockSheetGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_enterPressed = true;
    }
    return ui::LineGrid::eventFilter(watched, event);
}

void StockSheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The item delegate ends an edit by Enter with SubmitModelCache; leaving the row ends it the same way,
    // so the key itself is what tells them apart.
    m_endedByEnter = m_enterPressed && hint == QAbstractItemDelegate::SubmitModelCache;
    m_enterPressed = false;
    ui::LineGrid::closeEditor(editor, hint);
    m_endedByEnter = false;
}

void StockSheetGrid::keyPressEvent(QKeyEvent* event)
{
    if (!isEditing() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit enterKey(row(), col());
            event->accept();
            return;
        case Qt::Key_Delete:
            emit deleteKey(row(), col());
            event->accept();
            return;
        default:
            break;
        }
    }
    ui::LineGrid::keyPressEvent(event);
}

#include "moc_StockSheetGrid.cpp"
