/*
 * Readies one sound effect at construction if there is an audio output, so that play() has only to
 * choose between the effect and the beep.
 */
#include "starmap/widgets/sound_effect_click_sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kelvara {

SoundEffectClickSound::SoundEffectClickSound(QObject* parent)
    : QObject(parent)
{
    // Without an output m_effect stays null, which play() takes as its sign to beep.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    m_effect = new QSoundEffect(this);
    m_effect->setSource(QUrl(QStringLiteral("qrc:/kelvara/sounds/map_click.wav")));
    m_effect->setVolume(0.6f);
}

SoundEffectClickSound::~SoundEffectClickSound() = default;

void SoundEffectClickSound::play()
{
    if (!m_effect || m_effect->status() == QSoundEffect::Error) {
        QApplication::beep();
        return;
    }
    // A sound still loading plays as soon as it is ready.
    m_effect->play();
}

} // namespace kelvara
