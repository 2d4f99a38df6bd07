// Keeps the GL driver's modules loaded once they are in, to the end of the process.
#pragma once

namespace engine::render_detail {

/// Marks every loaded module of the GL driver (Mesa's DRI and gallium drivers, LLVM) never to be unloaded. Closing
/// the display would otherwise unload them, and whatever the driver keeps in its own globals would then show as
/// leaks of an unknown module; loaded, it is the driver's and leak checks can name it.
void PinLoadedGlDriver();

}  // namespace engine::render_detail
