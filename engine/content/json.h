// The JSON library itself, for the units that read or write JSON values: the content loader, the codecs of custom
// field kinds (a FieldCodec<T>::Read in a .cpp), replays and prefs. A component file includes
// engine/content/registry.h only, which forward-declares engine::Json.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/content/registry.h"
