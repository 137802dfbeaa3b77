// The map's click sound played through the audio output, or the platform's beep without one.
#pragma once

#include "starmap/widgets/click_sound.h"

#include <QObject>

class QSoundEffect;

namespace kelvara {

// Plays the program's own short click, loaded once. When no audio output answers (no device, or
// the sound cannot be loaded) it beeps instead.
class SoundEffectClickSound : public QObject, public ClickSound {
    Q_OBJECT

public:
    explicit SoundEffectClickSound(QObject* parent = nullptr);
    ~SoundEffectClickSound() override;

    void play() override;

private:
    QSoundEffect* m_effect = nullptr;
};

} // namespace kelvara
