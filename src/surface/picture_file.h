#pragma once

#include "image/bmp_codec.h"
#include "surface/file_replacement.h"
