// Finds the phones of speech as it comes, with PocketSphinx and no knowledge of words.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

/// A phone is written as one character, because the viseme table looks at no more. Viseme.txt lists them.
constexpr char kSilentPhone = '_';
/// The vowel of a relaxed mouth.
constexpr char kNeutralPhone = '^';

class CPhoneDecoder {
public:
    /// Null when the speech model is not installed.
    static std::unique_ptr<CPhoneDecoder> Create();
    ~CPhoneDecoder();

    /// Takes the next whole frames of the sound and gives the phone of each. The decoder learns the voice and the
    /// microphone from the blocks that are said to hold speech.
    std::string Decode(std::span<const int16_t> block, bool holdsSpeech);

    /// Call after each block. The decoder's memory grows until it starts afresh, which does least harm in a pause.
    void Tidy(bool inPause);

private:
    struct Impl;
    explicit CPhoneDecoder(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_pImpl;
};
