#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;

// The progress window of long loops: shown without modality, Max set to the number of steps, Process()
// called at the start of each step, closed when the loop ends (also by an error). The bar and the percent
// label repaint at once, so they move while the loop keeps the window thread busy.
class frmProcess : public QWidget {
    Q_OBJECT
public:
    explicit frmProcess(QWidget* parent = nullptr);

    // The shown window of a run of `steps` steps, or none where the program has no windows (a console run,
    // a benchmark): callers step it only when they got one.
    static std::unique_ptr<frmProcess> forRun(int steps);

    // Shows the window over the main window and lets it appear before the loop starts.
    void ShowMe();
    // The number of steps (0 counts as 1); the bar starts again at 0.
    void setMax(int n);
    void Process();

    int value() const;
    int maximum() const;
    QString percentText() const;

private:
    QProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
};
