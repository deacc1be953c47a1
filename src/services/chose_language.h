#pragma once
// The language drop-down of the settings: Russian, English and German, each by its own
// name, in the order of Languages. It shows the stored language; choosing an entry makes it
// the language of every label at once.

#include "platform/core/component.h"
#include "platform/core/connection.h"
#include "platform/core/handle.h"

namespace engine {
class Dropdown;
}

namespace triptych {

class ChoseLanguage : public engine::Component {
 public:
  engine::Handle<engine::Dropdown> Dropdown;

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  // The drop-down's handler.
  void Chose(int i);

 private:
  engine::ScopedConnection changed_;
};

}  // namespace triptych
