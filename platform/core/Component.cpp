#include "platform/core/Component.h"
