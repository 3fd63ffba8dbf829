// Starts GStreamer, on first need. Shows none of its types: those are in GstHandles.h. Safe on any thread.
#pragma once

/// Reads the list of plug-ins, once; a plug-in itself is loaded when one of its elements is made.
bool InitGStreamer();

/// Whether an element such as "videoconvert" is installed. Does not load its plug-in.
bool HasGstElement(const char* name);
