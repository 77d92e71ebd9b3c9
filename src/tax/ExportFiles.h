#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The files of one export run, written under temporary names ("<name>.part") and given their final names only
// when the whole run is through, so a failed run leaves no half file under a name the tax tools would read.
// Lines are written in Windows-1252 (tax::toWindows1252), each ended by CR LF.
namespace tax {

class ExportFiles {
public:
    ExportFiles() = default;
    ~ExportFiles();  // removes the temporary files of a run that was not published
    ExportFiles(const ExportFiles&) = delete;
    ExportFiles& operator=(const ExportFiles&) = delete;

    // Opens (creates empty) the temporary file of `path`; its index for writeLine. -1 with error() set.
    int open(const QString& path);
    bool writeLine(int file, const QString& line);
    // Closes every file and gives each its final name, replacing a file of that name. On a failure the files
    // already renamed are removed again and false is answered.
    bool publish();
    // Removes the published files (the run failed after publishing, e.g. its marks could not be committed).
    void withdraw();
    QString error() const { return m_error; }
    QStringList paths() const;

private:
    struct File {
        QString path;
        std::unique_ptr<QFile> temp;
        bool published = false;
    };
    std::vector<File> m_files;
    QString m_error;
};

}  // namespace tax
