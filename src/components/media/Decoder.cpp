/*
 * Builds a pipeline whose decoding half is fixed and whose branches are added as the file's
 * streams become known, one for the first picture stream and one for the first sound stream.
 * Preroll starts it paused and waits for the branches and then for their first samples; Run lets
 * the clock move, and Deliver passes the samples on. AddBranch, Deliver and OnMessage are called
 * from GStreamer's threads, so the branches and the flag that Preroll waits for are shared under
 * m_mutex. An error or end goes to the receiver once the decoder has started, and before that it
 * ends the wait.
 */
#include "components/media/Decoder.h"

#include "platform/base/Files.h"

namespace {

// Preroll waits twice with this limit, for the branches and for the state, so a slow file can hold
// Open for about 20 seconds.
constexpr std::chrono::nanoseconds kOpenTimeout = std::chrono::seconds(10);

constexpr char kSoundOnly[] = "filesrc name=file ! decodebin name=decoder expose-all-streams=false caps=audio/x-raw";
constexpr char kAllStreams[] = "filesrc name=file ! decodebin name=decoder expose-all-streams=false";

// The scaler is there for the square pixels: videoconvert alone cannot change the pixel aspect
// ratio, and a file with oblong pixels would fail to link up.
constexpr char kPictureBranch[] = "videoconvert ! videoscale ! appsink name=sink enable-last-sample=false "
                                  "caps=video/x-raw,format=BGRx,pixel-aspect-ratio=1/1";
// The mixer and the loudspeakers both gather 100 ms before they play, so sound is handed over that much early.
constexpr char kSoundBranch[] = "audioconvert ! audioresample ! appsink name=sink ts-offset=-100000000 "
                                "caps=audio/x-raw,format=S16LE,layout=interleaved,rate=48000,channels=2";

/// A play list under a media file's name must not make the program fetch what it lists.
int SelectLocalElements(GstElement*, GstPad*, GstCaps*, GstElementFactory* factory, void*)
{
    constexpr int kTry = 0;
    constexpr int kSkip = 2;
    const std::string_view kind = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
    return kind.find("Adaptive") == kind.npos && kind.find("Network") == kind.npos ? kTry : kSkip;
}

bool Carries(GstPad* pad, const char* mediaType)
{
    // Empty and "any" caps are ruled out first, because they have no first structure to look at.
    const GstCapsHandle caps(gst_pad_query_caps(pad, nullptr));
    return !gst_caps_is_empty(caps.get()) && !gst_caps_is_any(caps.get()) &&
           gst_structure_has_name(gst_caps_get_structure(caps.get(), 0), mediaType);
}

} // namespace

double TimeOf(GstSample* sample)
{
    const GstClockTime stamp = GST_BUFFER_PTS(gst_sample_get_buffer(sample));
    const GstSegment* segment = gst_sample_get_segment(sample);
    if (segment->format != GST_FORMAT_TIME)
        return 0;
    // The result is invalid for a buffer without a stamp or outside the segment; the time at which
    // the segment starts then stands in. In a segment that starts at 5 s, such a buffer counts as
    // 5 s.
    const GstClockTime time = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, stamp);
    return static_cast<double>(GST_CLOCK_TIME_IS_VALID(time) ? time : segment->time) / GST_SECOND;
}

std::unique_ptr<CDecoder> CDecoder::Open(const std::string& path, bool withPicture, CReceiver& receiver)
{
    std::unique_ptr<CDecoder> decoder(new CDecoder(receiver));
    return FileExists(path) && decoder->Preroll(path, withPicture) ? std::move(decoder) : nullptr;
}

CDecoder::~CDecoder()
{
    // An end that is posted while the pipeline is taken down now goes to EndBranches and not to
    // the receiver.
    m_bStarted = false;
    m_pipeline.reset();
}

bool CDecoder::Preroll(const std::string& path, bool withPicture)
{
    m_pipeline = MakePipeline(withPicture ? kAllStreams : kSoundOnly);
    if (!m_pipeline)
        return false;
    g_object_set(FindElement(m_pipeline.get(), "file").get(), "location", path.c_str(), nullptr);

    {
        // GStreamer hands the pipeline to its threads in ways that the thread sanitizer cannot follow. Each handler
        // takes this lock before it touches the decoder, which orders it after what is set up here.
        const std::scoped_lock lock(m_mutex);
        const auto decoder = FindElement(m_pipeline.get(), "decoder");
        const auto onPad = +[](GstElement*, GstPad* pad, CDecoder* self) { self->AddBranch(pad); };
        g_signal_connect(decoder.get(), "pad-added", G_CALLBACK(onPad), this);
        const auto onLastPad = +[](GstElement*, CDecoder* self) { self->EndBranches(); };
        g_signal_connect(decoder.get(), "no-more-pads", G_CALLBACK(onLastPad), this);
        g_signal_connect(decoder.get(), "autoplug-select", G_CALLBACK(SelectLocalElements), nullptr);

        // This runs at once on the thread that posts. Dropping a message leaves its reference to
        // the handler, hence the unref, and keeps messages from piling up on a bus that nobody
        // reads.
        const auto onMessage = [](GstBus*, GstMessage* message, void* self) {
            static_cast<CDecoder*>(self)->OnMessage(message);
            gst_message_unref(message);
            return GST_BUS_DROP;
        };
        gst_bus_set_sync_handler(GstHandle<GstBus>(gst_element_get_bus(m_pipeline.get())).get(), onMessage, this,
                                 nullptr);
    }

    // The pipeline can count as paused while it has no branch yet, so its state alone tells too little.
    if (gst_element_set_state(m_pipeline.get(), GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE || !AwaitBranches() ||
        gst_element_get_state(m_pipeline.get(), nullptr, nullptr, kOpenTimeout.count()) != GST_STATE_CHANGE_SUCCESS)
        return false;

    const std::scoped_lock lock(m_mutex);
    // The pipeline has prerolled by now, so a sample is either there without waiting or will not
    // come. One kind of stream is enough for success.
    for (Branch* branch : {&m_picture, &m_sound}) {
        if (branch->sink)
            branch->first.reset(gst_app_sink_try_pull_preroll(GST_APP_SINK(branch->sink.get()), 0));
    }
    return m_picture.first || m_sound.first;
}

void CDecoder::AddBranch(GstPad* pad)
{
    const bool picture = Carries(pad, "video/x-raw");
    std::unique_lock lock(m_mutex);
    Branch& branch = picture ? m_picture : m_sound;
    if (branch.sink || !(picture || Carries(pad, "audio/x-raw"))) // the first stream of each kind is played
        return;
    // The flag "true" gives the bin a pad for its unlinked end, which is linked below under the
    // name "sink".
    const auto bin = AdoptFloating(gst_parse_bin_from_description_full(picture ? kPictureBranch : kSoundBranch, true,
                                                                       nullptr, GST_PARSE_FLAG_FATAL_ERRORS, nullptr));
    if (!bin)
        return;

    branch.sink = FindElement(bin.get(), "sink");
    // No callback is set for the preroll sample, so nothing reaches the receiver while the
    // pipeline is held. Preroll fetches that sample itself, and it is delivered here once the
    // pipeline plays.
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = picture ? Deliver<&CReceiver::OnPicture> : Deliver<&CReceiver::OnSound>;
    gst_app_sink_set_callbacks(GST_APP_SINK(branch.sink.get()), &callbacks, this, nullptr);
    lock.unlock(); // what follows can post an error on this thread

    const GstHandle<GstElement> decoder(gst_pad_get_parent_element(pad));
    // The bin must be in the pipeline before its pad can be linked, and it starts without a state
    // of its own, so it has to catch up with its parent last.
    gst_bin_add(GST_BIN(GST_ELEMENT_PARENT(decoder.get())), bin.get());
    gst_pad_link(pad, GstHandle<GstPad>(gst_element_get_static_pad(bin.get(), "sink")).get());
    gst_element_sync_state_with_parent(bin.get());
}

void CDecoder::EndBranches()
{
    const std::scoped_lock lock(m_mutex);
    m_bBranchesKnown = true;
    m_branchesKnown.notify_one();
}

bool CDecoder::AwaitBranches()
{
    std::unique_lock lock(m_mutex);
    // The flag covers branches that were known before the wait began. A file that breaks sets it
    // too, so Open fails at once and does not sit out the limit.
    return m_branchesKnown.wait_for(lock, kOpenTimeout, [this] { return m_bBranchesKnown; }) && !m_bEnded;
}

template <void (CDecoder::CReceiver::*Handler)(GstSample*)>
GstFlowReturn CDecoder::Deliver(GstAppSink* sink, void* decoder)
{
    const GstSampleHandle sample(gst_app_sink_try_pull_sample(sink, 0));
    if (sample && gst_sample_get_buffer(sample.get()))
        (static_cast<CDecoder*>(decoder)->m_receiver.*Handler)(sample.get());
    return GST_FLOW_OK;
}

void CDecoder::OnMessage(GstMessage* message)
{
    const bool broken = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
    if (!broken && GST_MESSAGE_TYPE(message) != GST_MESSAGE_EOS)
        return;
    {
        const std::scoped_lock lock(m_mutex); // see Preroll
        // One fault often brings several errors, and the first end wins. The lock must be gone
        // before EndBranches, which takes it again.
        if (m_bEnded.exchange(true))
            return;
    }
    if (m_bStarted)
        m_receiver.OnEnd(broken);
    else
        EndBranches();
}

void CDecoder::Run(bool running)
{
    // A file that broke while it was held has had no end notice yet.
    if (running && m_bEnded && !m_bStarted)
        m_receiver.OnEnd(true);
    m_bRunning = running;
    // Set before the state changes, because a short file can end at once and OnMessage would
    // otherwise keep that from the receiver. It stays set through a pause.
    m_bStarted = m_bStarted || running;
    gst_element_set_state(m_pipeline.get(), running ? GST_STATE_PLAYING : GST_STATE_PAUSED);
}

bool CDecoder::Seek(double seconds)
{
    m_bSought = true;
    // Cleared before the seek, so that the end can be reported again after it.
    m_bEnded = false;
    return gst_element_seek_simple(m_pipeline.get(), GST_FORMAT_TIME,
                                   GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), seconds * GST_SECOND);
}

bool CDecoder::IsSeeking() const
{
    // A flushing seek makes the sinks wait for a new first sample, and the state counts as
    // changing until it arrives. The timeout of 0 only asks.
    return gst_element_get_state(m_pipeline.get(), nullptr, nullptr, 0) == GST_STATE_CHANGE_ASYNC;
}

double CDecoder::GetLength() const
{
    gint64 length = 0;
    const bool known = gst_element_query_duration(m_pipeline.get(), GST_FORMAT_TIME, &length) && length > 0;
    return known ? static_cast<double>(length) / GST_SECOND : 0;
}
