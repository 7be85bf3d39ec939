#pragma once

#include <QObject>
#include <QString>
#include <map>

class QSoundEffect;

namespace formkit {

// Plays short WAV files of the game folder asynchronously, one at a time, as the system's
// sound service does for a form: a new sound replaces the one still playing, and nothing
// waits for a sound to end. A missing file, a file that cannot be decoded or a machine
// without an audio device stays silent.
class TSoundPlayer : public QObject {
    Q_OBJECT

  public:
    explicit TSoundPlayer(QObject* parent = nullptr);

    // windowsPath is relative to the working directory, e.g. ".\data\SOUND\Done.wav".
    // Returns whether the file was found and handed to the audio output.
    bool PlayAsync(const QString& windowsPath);

  signals:
    // Emitted with the absolute path of every file handed to the audio output.
    void Started(const QString& file);

  private:
    // Effects are kept per file: loading one decodes the whole file, and the two sounds of a
    // form are played again and again.
    std::map<QString, QSoundEffect*> m_effects;
};

}  // namespace formkit
