#pragma once

// The tests that walk several document lists: a main window with its MDI area for the lists, every window
// closed and the shared instances cleared after each test, and the lists opened as the menu opens them.
#include "DbTest.h"
#include "WindowDriver.h"

#include "documents/pattern/DocumentListWindow.h"
#include "platform/ui/WindowHost.h"

#include <QMainWindow>
#include <QMdiArea>

#include <memory>

class DocumentListsTest : public testsupport::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1200, 800);
        ui::WindowHost::setMdiArea(m_area);
        testsupport::WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        for (QWidget* w : ui::WindowHost::instances())
            if (auto* c = qobject_cast<ui::ChildWindow*>(w); c && c->isOpen())
                c->closeWindow();
        testsupport::WindowDriver::settle();
        ui::WindowHost::clear();
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        DbTest::TearDown();
    }
    void exec(const char* sql, const QVariantList& params = {})
    {
        ASSERT_TRUE(cnn().execute(QString::fromLatin1(sql), params)) << sql << "\n" << cnn().errorText().toStdString();
    }
    // The list's shared instance, shown.
    template <class List>
    static DocumentListWindow* openList()
    {
        List* list = ui::WindowHost::instance<List>();
        list->ShowMe();
        testsupport::WindowDriver::settle();
        return list;
    }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
