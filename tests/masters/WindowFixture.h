#pragma once

#include "MastersFixture.h"
#include "WindowDriver.h"

#include "platform/ui/WindowHost.h"

#include <QAbstractItemModel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTableView>
#include <QTest>

#include <memory>

#include "QStringPrinters.h"

// Windows of the masters driven offscreen inside a main window's MDI area, on a fresh database.
class MasterWindowsTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1000, 700);
        ui::WindowHost::setMdiArea(m_area);
        testsupport::WindowDriver(m_main.get()).show();
    }
    void TearDown() override
    {
        testsupport::WindowDriver::settle();
        EXPECT_FALSE(testsupport::modalActionsPending());
        ui::WindowHost::setMdiArea(nullptr);
        m_main.reset();
        MastersTest::TearDown();
    }

    // The texts of one grid column, top to bottom, as shown.
    static QStringList column(QTableView* grid, int col)
    {
        QStringList out;
        QAbstractItemModel* m = grid->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            out << m->index(r, col).data().toString();
        return out;
    }
    // The shown text of the grid's current row in a column.
    static QString current(QTableView* grid, int col)
    {
        const QModelIndex i = grid->currentIndex();
        return i.isValid() ? grid->model()->index(i.row(), col).data().toString() : QString();
    }
    // Clicks a row of the grid as the operator would.
    static void clickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testsupport::WindowDriver::settle();
    }
    static void doubleClickRow(QTableView* grid, int row)
    {
        const QRect r = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        testsupport::WindowDriver::settle();
    }
    // An access group that holds only the listed rights on a module ("110100": add, edit, view), and the
    // login switched to it.
    void loginWithRights(const QString& module, const QString& flags)
    {
        exec(QStringLiteral("delete from setotorisasi where OTORTIPE='LIMITED'"));
        if (!flags.isEmpty())
            exec(QStringLiteral("insert into setotorisasi (OTORTIPE, OTORID, tambah, koreksi, hapus, lihat, cetak, post) "
                                "values ('LIMITED', ?, ?, ?, ?, ?, ?, ?)"),
                 {module, flags.mid(0, 1).toInt(), flags.mid(1, 1).toInt(), flags.mid(2, 1).toInt(), flags.mid(3, 1).toInt(),
                  flags.mid(4, 1).toInt(), flags.mid(5, 1).toInt()});
        sUserGroup = QStringLiteral("LIMITED");
    }

    QMdiArea* area() const { return m_area; }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};
