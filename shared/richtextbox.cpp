#include "richtextbox.h"
// The reader lands with its own change; until then the box reads nothing.
