// Voices on SDL_mixer channels.
#include "platform/sdl/sdl_audio.h"

#include "platform/sdl/large_blocks.h"
#include "platform/sdl/synth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace sdl {
namespace {

// Plays synthesised clips on mixer channels. A worker thread makes and converts the clips and
// passes them through `made_` under `made_lock_`; `take_ready_clips` then loads them into `clips_`
// on the caller's thread. `start` either plays a voice or parks a loop in `waiting_` until its
// clip arrives. The voice and clip maps have no lock, so the public calls that touch them belong
// on one thread. `refresh` has to be called regularly, since it collects new clips, forgets ended
// voices and applies group gains.
constexpr int kRate = 44100;
constexpr int kChannels = 32;
// Pitches are resampled in hundredths, within what still sounds like the clip.
constexpr float kLowestPitch = 0.25f;
constexpr float kHighestPitch = 4.0f;

constexpr float kSixteenBitScale = 32767.0f;

// Scaling by 32767 keeps both ends symmetric: -1 becomes -32767 and 0.5 becomes 16384. Clamping
// first keeps louder samples from wrapping round.
std::vector<std::int16_t> sixteen_bit(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out[i] = static_cast<std::int16_t>(
            std::lround(std::clamp(samples[i], -1.0f, 1.0f) * kSixteenBitScale));
    }
    return out;
}

// The clip resampled so that it plays `pitch` times faster.
std::vector<float> resampled(const std::vector<std::int16_t>& samples, float pitch) {
    // At pitch 2, 44100 samples become 22050. `samples` must not be empty, as `size() - 1` below
    // would wrap; `chunk_for` passes only loaded clips, and `convert` has refused the empty ones.
    const auto length = static_cast<std::size_t>(static_cast<double>(samples.size()) / pitch);
    std::vector<float> out(std::max<std::size_t>(length, 1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Reads between two neighbours: at pitch 1.5, output 3 lies at 4.5, halfway between
        // samples 4 and 5. At the end both indices stay on the last sample.
        const double at = static_cast<double>(i) * pitch;
        const auto index = std::min(static_cast<std::size_t>(at), samples.size() - 1);
        const std::size_t next = std::min(index + 1, samples.size() - 1);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        const float here = static_cast<float>(samples[index]) / kSixteenBitScale;
        const float there = static_cast<float>(samples[next]) / kSixteenBitScale;
        out[i] = here + (there - here) * fraction;
    }
    return out;
}

} // namespace

float voice_gain(float volume, const engine::AudioMixerGroup* group) {
    // NaN is tested for by itself because std::clamp would let it through. A voice without a group
    // plays at its own volume.
    const float gain = volume * (group != nullptr ? group->gain() : 1.0f);
    return std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
}

int mix_volume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

SdlAudioOutput::SdlAudioOutput(const std::vector<engine::AudioClip>& clips, bool open_device) {
    if (!open_device) {
        status_ = "Sound is off: the game runs silent";
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status_ = std::string("No audio device (") + SDL_GetError() + "): the game runs silent";
        return;
    }
    // Kept apart from `opened_` because the subsystem can start and the mixer still fail to open;
    // the destructor then undoes only the part that succeeded.
    audio_started_ = true;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
        status_ = std::string("No audio device (") + Mix_GetError() + "): the game runs silent";
        return;
    }
    opened_ = true;
    // Reads back what the mixer really uses, since conversion must aim at that and not at the
    // values asked for.
    Mix_QuerySpec(&rate_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    // Owner 0 means that no voice holds the channel.
    channel_owner_.assign(kChannels, 0);
    status_ = "Sound: " + std::to_string(rate_) + " Hz, " + std::to_string(channels_) +
              " channels, " + std::to_string(clips.size()) + " clips synthesised at start-up";
    // Started last, because the worker reads `rate_`, `format_` and `channels_` without a lock. It
    // works on its own copy of the clip list.
    synthesiser_ = std::thread([this, clips] { synthesise_all(clips); });
}

SdlAudioOutput::~SdlAudioOutput() {
    // The worker uses this object's members, so it is joined before anything is torn down; it
    // finishes the clip in hand and then sees the flag. Channels are halted before their chunks
    // are freed, and the chunks are freed before the mixer closes.
    stopping_ = true;
    if (synthesiser_.joinable()) {
        synthesiser_.join();
    }
    if (opened_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) {
            Mix_FreeChunk(clip.chunk);
        }
        for (auto& [key, clip] : pitched_) {
            Mix_FreeChunk(clip.chunk);
        }
        Mix_CloseAudio();
    }
    if (audio_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(0) == 0) {
            SDL_Quit(); // the last part of SDL in use: also lets go of what SDL holds (D-Bus)
        }
    }
}

void SdlAudioOutput::synthesise_all(std::vector<engine::AudioClip> clips) {
    const auto started = std::chrono::steady_clock::now();
    // The short effects first: they are the ones played soonest.
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) {
        return a.length_seconds < b.length_seconds;
    });
    for (const engine::AudioClip& clip : clips) {
        if (stopping_) {
            break;
        }
        Clip made;
        made.name = clip.name;
        // The music is soft and low: half the rate carries it, at half the cost.
        const bool music = synth::recipe_for(clip.name) == "music";
        // At 44100 the music is made at 22050, and `convert` brings it up to the device's rate.
        // Below 32000 it keeps the full rate.
        made.rate = music && rate_ >= 32000 ? rate_ / 2 : rate_;
        const std::vector<float> samples =
            synth::synthesize(clip.name, clip.length_seconds, made.rate);
        made.samples = sixteen_bit(samples);
        // Synthesis and conversion run outside the lock, which is held only for the hand-over, so
        // the playing side hardly waits. A clip that fails to convert is left out.
        if (convert(made, samples)) {
            const std::lock_guard<std::mutex> lock(made_lock_);
            made_.push_back(std::move(made));
        }
        // The synthesiser's buffers are large and short-lived: their pages go back at once.
        release_free_memory();
    }
    const std::lock_guard<std::mutex> lock(made_lock_);
    synthesis_seconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Set under the lock so that `wait_for_clips` cannot miss the wake-up, and also reached when
    // the loop was cut short by `stopping_`.
    done_ = true;
    all_made_.notify_all();
}

double SdlAudioOutput::synthesis_seconds() const {
    const std::lock_guard<std::mutex> lock(made_lock_);
    return synthesis_seconds_;
}

void SdlAudioOutput::take_ready_clips() {
    std::vector<Clip> ready;
    {
        // Swapping empties the shared list in one short step; loading and playing then go on
        // without the lock.
        const std::lock_guard<std::mutex> lock(made_lock_);
        ready.swap(made_);
    }
    for (Clip& clip : ready) {
        if (load(clip)) {
            // The name is copied out before the clip is moved. The move must leave the sample
            // buffer at its address, since the chunk points into it.
            const std::string name = clip.name;
            clips_[name] = std::move(clip);
        }
    }
    if (ready.empty()) {
        return;
    }
    // A parked loop starts under the id its caller already holds, with any volume or pitch that
    // `change` has set in the meantime.
    for (auto at = waiting_.begin(); at != waiting_.end();) {
        if (clips_.count(at->second.clip->name) > 0) {
            play(at->first, at->second);
            at = waiting_.erase(at);
        } else {
            ++at;
        }
    }
}

void SdlAudioOutput::wait_for_clips() {
    // Without an open device there is no worker to set `done_`, and the wait would never end.
    if (!opened_) {
        return;
    }
    {
        // The inner scope lets go of the lock before `take_ready_clips` takes the same mutex,
        // which is not recursive.
        std::unique_lock<std::mutex> lock(made_lock_);
        all_made_.wait(lock, [this] { return done_; });
    }
    take_ready_clips();
}

bool SdlAudioOutput::convert(Clip& clip, const std::vector<float>& samples) const {
    // Turns mono float samples at the clip's own rate into the device's format, channel count and
    // rate. Returns false on empty input or a conversion SDL cannot do.
    SDL_AudioCVT convert;
    if (samples.empty() || SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, clip.rate, format_,
                                             static_cast<Uint8>(channels_), rate_) < 0) {
        return false;
    }
    const std::size_t bytes = samples.size() * sizeof(float);
    if (convert.needed == 0) {
        clip.pcm.resize(bytes);
        std::memcpy(clip.pcm.data(), samples.data(), bytes);
        return true;
    }
    // SDL converts in place in a buffer len_mult times the input; the clip keeps only the result.
    std::vector<std::uint8_t> work(bytes * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), samples.data(), bytes);
    convert.len = static_cast<int>(bytes);
    convert.buf = work.data();
    if (SDL_ConvertAudio(&convert) != 0) {
        return false;
    }
    // `len_cvt` is the number of bytes really produced, which can be less than the work buffer
    // holds.
    clip.pcm.assign(work.begin(), work.begin() + convert.len_cvt);
    return true;
}

bool SdlAudioOutput::load(Clip& clip) {
    // The chunk plays from `pcm`, which the clip keeps for as long as the chunk lives.
    clip.chunk = Mix_QuickLoad_RAW(clip.pcm.data(), static_cast<Uint32>(clip.pcm.size()));
    return clip.chunk != nullptr;
}

Mix_Chunk* SdlAudioOutput::chunk_for(const std::string& name, float pitch) {
    const auto found = clips_.find(name);
    if (found == clips_.end()) {
        return nullptr;
    }
    // Rounding to hundredths bounds the number of cached copies: 1.004 uses the plain clip, 1.5 is
    // stored under 150, and 0.1 is raised to 25.
    const float clamped = std::clamp(pitch, kLowestPitch, kHighestPitch);
    const int hundredths = static_cast<int>(std::lround(clamped * 100.0f));
    // A pitch of zero or less means a held voice, which `play` pauses, so it gets the plain clip.
    if (pitch <= 0.0f || hundredths == 100) {
        return found->second.chunk;
    }
    const auto key = std::make_pair(name, hundredths);
    if (auto at = pitched_.find(key); at != pitched_.end()) {
        return at->second.chunk;
    }
    Clip copy;
    copy.name = name;
    copy.rate = found->second.rate;
    // On failure the plain clip is played instead and nothing is cached, so `pitched_` holds only
    // chunks of its own and the destructor frees each one once.
    if (!convert(copy, resampled(found->second.samples, static_cast<float>(hundredths) / 100.0f)) ||
        !load(copy)) {
        return found->second.chunk;
    }
    return pitched_.emplace(key, std::move(copy)).first->second.chunk;
}

bool SdlAudioOutput::owns(engine::VoiceId id, const Playing& voice) const {
    // A channel may have gone to a newer voice or finished playing, so both the owner and the
    // playing state are checked. A paused channel still counts as playing, which keeps held voices
    // alive.
    return voice.channel >= 0 && channel_owner_[static_cast<std::size_t>(voice.channel)] == id &&
           Mix_Playing(voice.channel) != 0;
}

engine::VoiceId SdlAudioOutput::start(const engine::Voice& voice) {
    const engine::VoiceId id = ++next_id_;
    if (!opened_ || voice.clip == nullptr) {
        return id;
    }
    // Only loops wait for a clip in the making; a one-shot effect would come too late and is
    // simply not heard. The caller gets a fresh id in either case.
    if (clips_.count(voice.clip->name) == 0 && voice.loop) {
        const std::lock_guard<std::mutex> lock(made_lock_);
        // Both are read under one lock: once the worker is done and `made_` is empty, no further
        // clip can arrive, and waiting would be pointless.
        if (!done_ || !made_.empty()) {
            waiting_[id] = voice; // its clip is still being made
            return id;
        }
    }
    return play(id, voice);
}

engine::VoiceId SdlAudioOutput::play(engine::VoiceId id, const engine::Voice& voice) {
    Mix_Chunk* chunk = chunk_for(voice.clip->name, voice.pitch);
    const int channel = chunk != nullptr ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0 || channel >= kChannels) {
        return id; // an unknown clip, or every channel busy: this voice is not heard
    }
    // The volume first, so the voice never starts at the channel's last one.
    Mix_Volume(channel, mix_volume(voice_gain(voice.volume, voice.group.get())));
    if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
        return id;
    }
    // The channel was free, so the sound of its previous owner has ended and that record can go.
    const engine::VoiceId previous = channel_owner_[static_cast<std::size_t>(channel)];
    voices_.erase(previous);
    channel_owner_[static_cast<std::size_t>(channel)] = id;
    Playing& playing = voices_[id];
    playing = {channel, voice.group, voice.volume, voice.pitch <= 0.0f};
    // Pausing comes after the start because it acts on a channel that is already playing.
    if (playing.held) {
        Mix_Pause(channel);
    }
    return id;
}

void SdlAudioOutput::change(engine::VoiceId id, float volume, float pitch) {
    // A loop that has not started yet takes the new values into its parked record, and they apply
    // when it plays.
    if (auto waiting = waiting_.find(id); waiting != waiting_.end()) {
        waiting->second.volume = volume;
        waiting->second.pitch = pitch;
        return;
    }
    const auto found = voices_.find(id);
    if (found == voices_.end()) {
        return;
    }
    Playing& voice = found->second;
    if (!owns(id, voice)) {
        voices_.erase(found);
        return;
    }
    voice.volume = volume;
    Mix_Volume(voice.channel, mix_volume(voice_gain(volume, voice.group.get())));
    // For a voice already playing, pitch only pauses or resumes it; the chunk chosen at its start
    // stays.
    if (pitch <= 0.0f && !voice.held) {
        Mix_Pause(voice.channel);
        voice.held = true;
    } else if (pitch > 0.0f && voice.held) {
        Mix_Resume(voice.channel);
        voice.held = false;
    }
}

void SdlAudioOutput::stop(engine::VoiceId id) {
    // Without this, a loop stopped while its clip was being made would start later.
    waiting_.erase(id);
    const auto found = voices_.find(id);
    if (found == voices_.end()) {
        return;
    }
    if (owns(id, found->second)) {
        Mix_HaltChannel(found->second.channel);
        channel_owner_[static_cast<std::size_t>(found->second.channel)] = 0;
    }
    voices_.erase(found);
}

void SdlAudioOutput::refresh() {
    if (!opened_) {
        return;
    }
    take_ready_clips();
    for (auto at = voices_.begin(); at != voices_.end();) {
        if (!owns(at->first, at->second)) {
            at = voices_.erase(at);
            continue;
        }
        // Set again at each refresh, so a change in a group's gain reaches voices that are already
        // playing.
        Mix_Volume(at->second.channel,
                   mix_volume(voice_gain(at->second.volume, at->second.group.get())));
        ++at;
    }
}

int SdlAudioOutput::volume_of(engine::VoiceId id) const {
    const auto found = voices_.find(id);
    if (found == voices_.end() || !owns(id, found->second)) {
        return -1;
    }
    // A volume of -1 asks the mixer for the current value without changing it.
    return Mix_Volume(found->second.channel, -1);
}

} // namespace sdl
