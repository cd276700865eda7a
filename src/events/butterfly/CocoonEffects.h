// Two cocoon effects of the play page's combo-style counter. `CocoonFly` scatters one cocoon and sends
// it to a point; `ComboCocoonCollect` is a row of combo points that light up in colour rounds.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/audio/AudioNames.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class CocoonFly : public engine::Component {
public:
    // After id x 0.1 s (a random 0.25 to 1 s for id 0) the cocoon scatters to a random local point within
    // maxOffset (300 units back) in 0.5 s, then goes to the target's x and y in 0.8 s, and 0.02 s later
    // destroys itself and runs the callback.
    void Fly(engine::Vec3 target, int id, std::function<void()> callback);

    float minOffset = 10;
    float maxOffset = 100;
    float minRot = 5;
    float maxRot = 20;
    float rotAngle = 5;

private:
    engine::Routine Flight(engine::Vec3 target, int id, std::function<void()> callback);

    LEXORA_FIELDS(CocoonFly, minOffset, maxOffset, minRot, maxRot, rotAngle);
};

class ComboCocoonCollect : public engine::Component {
public:
    // Destroys the old points and makes `count` from the template.
    void InitLevelComboPoint(int count);
    // Every point grey with its inner picture and effect hidden; point j mod maxPoint of j < combo takes
    // the colour of round j / maxPoint (white past the list) with its inner picture; the last one lit shows
    // its effect.
    void UpdateComboPoint(int combo);
    int getComboLevel(int count) const;
    engine::Color getComboColor(int count) const;
    // Plays the sound after the wait.
    void playAudio(AudioName sound, float wait);

    int MaxPoint() const { return maxPoint; }
    engine::GameObject* Point(int i) const;

    // Template settings: a point (with children "Inner" and "Effect"), where points go, the round colours.
    engine::Handle<engine::GameObject> point;
    engine::Handle<engine::GameObject> pointParent;
    std::vector<engine::Color> colors;
    engine::Color grey{0.5f, 0.5f, 0.5f, 1};

private:
    engine::Routine PlayLater(AudioName sound, float wait);

    int maxPoint = 0;
    std::vector<engine::Handle<engine::GameObject>> points;

    LEXORA_FIELDS(ComboCocoonCollect, point, pointParent, colors, grey);
};

}  // namespace lexora
