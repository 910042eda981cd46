/*
 * Empty overrides stand in for ControllerBasic's own start and frame steps.
 */
#include "game/traffic/enemycontrollere_basic.h"

namespace motoway {

void enemycontrollereBasic::Start() {}

void enemycontrollereBasic::Update() {}

} // namespace motoway
