#pragma once

namespace tr {

// Registers the game's services (adverts, analytics, retries, consent, rate-us).
void RegisterServicesTypes();

}  // namespace tr
