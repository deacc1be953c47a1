#pragma once
// The painting and gallery popups' motion: shown with the dim background and scaled in over
// 0.2 s; closed by scaling out and hidden after 0.2 s of real time.

namespace engine {
class GameObject;
}

namespace triptych::popup_motion {

void Show(engine::GameObject& root, engine::GameObject* panel);
void Hide(engine::GameObject& root, engine::GameObject* panel);
void HideNow(engine::GameObject& root);

}  // namespace triptych::popup_motion
