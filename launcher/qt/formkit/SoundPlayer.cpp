#include "qt/formkit/SoundPlayer.h"

#include <QSoundEffect>
#include <QUrl>

#include "qt/formkit/GameFile.h"

namespace formkit {

TSoundPlayer::TSoundPlayer(QObject* parent) : QObject(parent) {}

bool TSoundPlayer::PlayAsync(const QString& windowsPath) {
    const QString file = FindGameFile(windowsPath);
    if (file.isEmpty()) {
        return false;
    }

    for (auto& [path, effect] : m_effects) {
        effect->stop();
    }
    QSoundEffect*& effect = m_effects[file];
    if (effect == nullptr) {
        effect = new QSoundEffect(this);
        effect->setSource(QUrl::fromLocalFile(file));
    }
    // Before the file is loaded, play() is remembered and carried out once loading ends.
    effect->play();
    emit Started(file);
    return true;
}

}  // namespace formkit
