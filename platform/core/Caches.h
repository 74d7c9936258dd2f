#pragma once
// The one switch of the caches that keep results the code would otherwise compute again in the
// same way (listed, with their keys and what invalidates them, in docs/ARCHITECTURE.md). Turning
// them off changes no output, only the time it takes: the tests run both ways to show it.
//
// KLV_NO_CACHES=1 in the environment turns every one of them off. It is read once, at the first
// question, so a process never mixes the two modes.

namespace klv {

bool CachesEnabled();

}  // namespace klv
