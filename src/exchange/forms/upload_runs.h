#pragma once

#include "core/session.h"

// The upload buttons of the list awaiting issue, the company register and the sizes screen: each asks, then
// holds the screen while its requests go, the window alive and its input held back.

namespace korlith::exchange {

void runRevisionUpload(Session& session);
void runCompanyUpload(Session& session);
void runSizeUpload(Session& session);

} // namespace korlith::exchange
