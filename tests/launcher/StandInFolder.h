#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A game folder of its own for one test, made the working directory while the object lives.
// Programs in it are stand-ins: shell scripts that append one line "NAME<TAB>WORKING
// DIRECTORY<TAB>ARGUMENTS" to "standin-calls.txt" in the folder they are started in.
class StandInFolder {
  public:
    StandInFolder();
    ~StandInFolder();
    StandInFolder(const StandInFolder&) = delete;
    StandInFolder& operator=(const StandInFolder&) = delete;

    bool IsValid() const { return m_dir.isValid(); }
    // The folder as a started program sees it (symbolic links resolved).
    QString Path() const;
    QString FilePath(const QString& relative) const;

    void AddFile(const QString& relative, const QByteArray& bytes);
    void AddStandIn(const QString& relative);
    // A short, silent PCM WAV file.
    void AddWav(const QString& relative);

    // The lines recorded by stand-ins started in this folder, oldest first.
    QStringList Calls() const;
    // The line a stand-in records for a start with these arguments.
    QString Call(const QString& name, const QString& arguments = {}) const;

  private:
    QTemporaryDir m_dir;
    QString m_previous;
};
