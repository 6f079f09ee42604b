#pragma once
// Registers the pointer types the pipeline signals carry (Node*, Edge*), so
// that queued connections to the GUI thread can deliver them. Idempotent and
// thread-safe.
void registerPipelineTypes();
