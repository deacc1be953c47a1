// The endless board's view of its lesson.

#include "endless/endless_lesson.h"

#include "services/platform_access.h"

namespace triptych {

bool EndlessLesson::TimeStopped = false;

bool EndlessLesson::passed() { return platform_access::GetInt(kPassedKey, 0) == 1; }

}  // namespace triptych
