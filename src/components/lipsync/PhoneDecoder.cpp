#include "components/lipsync/PhoneDecoder.h"

#include "components/lipsync/LoudnessMeter.h"
#include "platform/base/Handle.h"

#include <algorithm>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <vector>

namespace {

using Cepstrum = std::array<mfcc_t, 13>;

/// A cepstrum is numbered by the frame in which its window begins, and describes the sound a little later.
constexpr int kWindowDelay = 2;

constexpr int kShortestUtterance = 3 * kLipFramesPerSecond;
constexpr int kLongestUtterance = 12 * kLipFramesPerSecond;

char SymbolOf(std::string_view phone)
{
    static constexpr std::pair<std::string_view, char> kSymbols[] = {
        {"AA", 'a'}, {"AE", '&'}, {"AH", '^'}, {"AO", 'O'}, {"AW", 'W'}, {"AY", 'Y'}, {"B", 'b'}, {"CH", 'C'},
        {"D", 'd'},  {"DH", 'D'}, {"EH", 'E'}, {"ER", 'R'}, {"EY", 'e'}, {"F", 'f'},  {"G", 'g'}, {"HH", 'h'},
        {"IH", 'I'}, {"IY", 'i'}, {"JH", 'J'}, {"K", 'k'},  {"L", 'l'},  {"M", 'm'},  {"N", 'n'}, {"NG", 'N'},
        {"OW", 'o'}, {"OY", 'Q'}, {"P", 'p'},  {"R", 'r'},  {"S", 's'},  {"SH", 'S'}, {"T", 't'}, {"TH", 'T'},
        {"UH", 'U'}, {"UW", 'u'}, {"V", 'v'},  {"W", 'w'},  {"Y", 'j'},  {"Z", 'z'},  {"ZH", 'Z'}};
    const auto* found = std::ranges::find(kSymbols, phone, [](const auto& entry) { return entry.first; });
    return found != std::end(kSymbols) ? found->second : kSilentPhone;
}

/// The average spectrum of the user's speech, which the model wants taken out. It starts as the model's own.
struct VoiceMean {
    /// What the start counts for, in frames: microphones differ far more in level than in colour.
    static constexpr float kLevelTrust = 20;
    static constexpr float kColourTrust = 100;
    static constexpr float kMemory = 500;

    Cepstrum mean{};
    float framesHeard = 0;

    void Learn(const Cepstrum& frame)
    {
        framesHeard = std::min(framesHeard + 1, kMemory);
        for (size_t i = 0; i < mean.size(); ++i)
            mean[i] += (frame[i] - mean[i]) / std::min(framesHeard + (i == 0 ? kLevelTrust : kColourTrust), kMemory);
    }

    void Remove(Cepstrum& frame) const { std::ranges::transform(frame, mean, frame.begin(), std::minus()); }
};

} // namespace

struct CPhoneDecoder::Impl {
    CHandle<ps_decoder_t, ps_free> decoder;
    /// Apart from the decoder's own, so that it runs on from one utterance to the next.
    CHandle<fe_t, fe_free> frontEnd;
    VoiceMean voice;
    std::vector<Cepstrum> cepstra;
    std::vector<mfcc_t*> rows;
    /// The frames of this utterance: as sound, and as cepstra, which lag by their window.
    int framesHeard = 0;
    int framesSearched = 0;
    char lastPhone = kSilentPhone;

    void NextUtterance()
    {
        ps_end_utt(decoder.get());
        ps_start_utt(decoder.get());
        framesHeard -= std::exchange(framesSearched, 0);
    }

    std::span<Cepstrum> Analyse(std::span<const int16_t> block)
    {
        cepstra.resize(block.size() / kLipFrameSamples + 1);
        rows.resize(cepstra.size());
        std::ranges::transform(cepstra, rows.begin(), [](Cepstrum& frame) { return frame.data(); });

        const int16_t* samples = block.data();
        size_t left = block.size();
        int count = rows.size();
        if (fe_process_frames(frontEnd.get(), &samples, &left, rows.data(), &count, nullptr) < 0)
            return {};
        return std::span(cepstra).first(count);
    }

    /// The search lags the sound by some frames; the newest phone stands in for them.
    std::string ReadPhones(int frames)
    {
        std::string phones(frames, lastPhone);
        for (ps_seg_t* segment = ps_seg_iter(decoder.get()); segment; segment = ps_seg_next(segment)) {
            int start = 0;
            ps_seg_frames(segment, &start, nullptr);
            const int first = std::clamp(start + kWindowDelay - (framesHeard - frames), 0, frames);
            lastPhone = SymbolOf(ps_seg_word(segment));
            std::fill(phones.begin() + first, phones.end(), lastPhone);
        }
        return phones;
    }
};

std::unique_ptr<CPhoneDecoder> CPhoneDecoder::Create()
{
    err_set_logfp(nullptr);
    // Phones in context would cost ten times as much, and more than four Gaussians a frame buy no better shapes. The
    // decoder's own speech detection would swallow frames.
    const CHandle<cmd_ln_t, cmd_ln_free_r> settings(cmd_ln_init(
        nullptr, ps_args(), TRUE, "-hmm", VV_SPEECH_MODEL, "-allphone_ci", "yes", "-beam", "1e-10", "-pbeam", "1e-10",
        "-topn", "4", "-pl_window", "0", "-remove_silence", "no", "-vad_startspeech", "1", nullptr));

    auto impl = std::make_unique<Impl>();
    impl->decoder.reset(ps_init(settings.get()));
    ps_decoder_t* decoder = impl->decoder.get();
    if (!decoder || ps_set_allphone(decoder, "phones", nullptr) < 0 || ps_set_search(decoder, "phones") < 0)
        return nullptr;

    // The decoder would learn its mean from silence too, and only between utterances.
    feat_t* features = ps_get_feat(decoder);
    cmn_live_get(features->cmn_struct, impl->voice.mean.data());
    features->cmn = CMN_NONE;

    ps_start_stream(decoder);
    ps_start_utt(decoder);
    impl->frontEnd.reset(fe_init_auto_r(settings.get()));
    fe_start_stream(impl->frontEnd.get());
    fe_start_utt(impl->frontEnd.get());
    return std::unique_ptr<CPhoneDecoder>(new CPhoneDecoder(std::move(impl)));
}

CPhoneDecoder::CPhoneDecoder(std::unique_ptr<Impl> impl) : m_pImpl(std::move(impl)) {}

CPhoneDecoder::~CPhoneDecoder()
{
    // The library frees its list of segments only when it makes the next one, so the last is to be empty.
    m_pImpl->NextUtterance();
    m_pImpl->ReadPhones(0);
}

std::string CPhoneDecoder::Decode(std::span<const int16_t> block, bool holdsSpeech)
{
    Impl& self = *m_pImpl;
    const std::span<Cepstrum> cepstra = self.Analyse(block);
    if (holdsSpeech)
        for (const Cepstrum& frame : cepstra)
            self.voice.Learn(frame);
    for (Cepstrum& frame : cepstra)
        self.voice.Remove(frame);
    ps_process_cep(self.decoder.get(), self.rows.data(), cepstra.size(), FALSE, FALSE);

    const int frames = block.size() / kLipFrameSamples;
    self.framesHeard += frames;
    self.framesSearched += cepstra.size();
    return self.ReadPhones(frames);
}

void CPhoneDecoder::Tidy(bool inPause)
{
    Impl& self = *m_pImpl;
    if (self.framesSearched >= (inPause ? kShortestUtterance : kLongestUtterance))
        self.NextUtterance();
}
