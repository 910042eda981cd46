#pragma once
// OpenAL Soft's entry points, loaded from its shared library the first time a sound device is
// opened. A run without sound (headless, or a machine without the library) never maps the
// library and what it depends on, which was a measurable share of the game's start.
#include <string>

#include <AL/al.h>
#include <AL/alc.h>

namespace engine {

#define MOTOWAY_OPENAL_FUNCTIONS(X)                                                                \
    X(LPALCOPENDEVICE, alcOpenDevice)                                                              \
    X(LPALCCLOSEDEVICE, alcCloseDevice)                                                            \
    X(LPALCCREATECONTEXT, alcCreateContext)                                                        \
    X(LPALCDESTROYCONTEXT, alcDestroyContext)                                                      \
    X(LPALCMAKECONTEXTCURRENT, alcMakeContextCurrent)                                              \
    X(LPALCGETCURRENTCONTEXT, alcGetCurrentContext)                                                \
    X(LPALCGETSTRING, alcGetString)                                                                \
    X(LPALGETERROR, alGetError)                                                                    \
    X(LPALGENSOURCES, alGenSources)                                                                \
    X(LPALDELETESOURCES, alDeleteSources)                                                          \
    X(LPALSOURCEI, alSourcei)                                                                      \
    X(LPALSOURCEF, alSourcef)                                                                      \
    X(LPALSOURCE3F, alSource3f)                                                                    \
    X(LPALGETSOURCEI, alGetSourcei)                                                                \
    X(LPALGETSOURCEF, alGetSourcef)                                                                \
    X(LPALSOURCEPLAY, alSourcePlay)                                                                \
    X(LPALSOURCEPAUSE, alSourcePause)                                                              \
    X(LPALSOURCESTOP, alSourceStop)                                                                \
    X(LPALSOURCEREWIND, alSourceRewind)                                                            \
    X(LPALSOURCEQUEUEBUFFERS, alSourceQueueBuffers)                                                \
    X(LPALSOURCEUNQUEUEBUFFERS, alSourceUnqueueBuffers)                                            \
    X(LPALGENBUFFERS, alGenBuffers)                                                                \
    X(LPALDELETEBUFFERS, alDeleteBuffers)                                                          \
    X(LPALBUFFERDATA, alBufferData)

/// The OpenAL functions the audio backend calls.
struct OpenAlApi {
#define MOTOWAY_OPENAL_MEMBER(type, name) type name = nullptr;
    MOTOWAY_OPENAL_FUNCTIONS(MOTOWAY_OPENAL_MEMBER)
#undef MOTOWAY_OPENAL_MEMBER
};

/// The library's entry points, loaded on the first call and kept for the life of the process;
/// nullptr (with the reason in `whyNot`) when the library or one of them is missing.
const OpenAlApi* LoadOpenAl(std::string* whyNot = nullptr);

} // namespace engine
