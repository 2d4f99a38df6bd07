// The OpenGL 3.3 core entry points, straight from the GL library (no loader needed with GLVND/Mesa).
// Internal to engine/render; never include from a public header.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
