/*
 * Collects the output of a run in temporary files and renames them together at the end. open
 * returns the index that writeLine takes, publish closes and renames, and withdraw undoes the
 * renames; the published flag of each file tells withdraw and the destructor which name it now
 * has.
 */
#include "tax/ExportFiles.h"

#include "tax/CodePage.h"

namespace tax {

ExportFiles::~ExportFiles()
{
    // After a rename the QFile stands for the final name, so removing a published one would delete
    // the finished export.
    for (File& f : m_files)
        if (!f.published && f.temp) {
            f.temp->close();
            f.temp->remove();
        }
}

int ExportFiles::open(const QString& path)
{
    auto temp = std::make_unique<QFile>(path + QStringLiteral(".part"));
    if (!temp->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_error = path + QStringLiteral(": ") + temp->errorString();
        return -1;
    }
    m_files.push_back({path, std::move(temp), false});
    return static_cast<int>(m_files.size()) - 1;
}

bool ExportFiles::writeLine(int file, const QString& line)
{
    QFile& f = *m_files.at(static_cast<size_t>(file)).temp;
    const QByteArray bytes = toWindows1252(line) + "\r\n";
    if (f.write(bytes) != bytes.size()) {
        m_error = m_files[static_cast<size_t>(file)].path + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

bool ExportFiles::publish()
{
    // All files are flushed before any is renamed, so a full disk shows up while no final name has
    // been touched.
    for (File& f : m_files) {
        if (!f.temp->flush()) {
            m_error = f.path + QStringLiteral(": ") + f.temp->errorString();
            withdraw();
            return false;
        }
        f.temp->close();
    }
    for (File& f : m_files) {
        // QFile::rename does not overwrite, so an existing file must go first.
        if (QFile::exists(f.path) && !QFile::remove(f.path)) {
            m_error = f.path + QStringLiteral(": file tidak dapat diganti");
            withdraw();
            return false;
        }
        if (!f.temp->rename(f.path)) {
            m_error = f.path + QStringLiteral(": ") + f.temp->errorString();
            withdraw();
            return false;
        }
        f.published = true;
    }
    return true;
}

void ExportFiles::withdraw()
{
    for (File& f : m_files) {
        if (f.published)
            QFile::remove(f.path);
        f.published = false;
    }
}

QStringList ExportFiles::paths() const
{
    QStringList out;
    for (const File& f : m_files)
        out << f.path;
    return out;
}

}  // namespace tax
