#include "outputs/CodecOffers.h"

// The audio offers include the defaults of a new audience template: "kva"
// flavours 7 and 21 for audio-only voice and music, "kvvoice" 0 and "kva" 0
// beside video.
const CodecOffer kCodecOffers[] = {
    {"videoStream", "tv9", "TV Video 9", 0, 300000},
    {"videoStream", "tv8", "TV Video 8", 0, 150000},
    {"videoStream", "tv7", "TV Video 7", 0, 100000},
    {"audioStream", "kva", "KV Audio 11 kbps music", 0, 11000},
    {"audioStream", "kva", "KV Audio 20 kbps music", 4, 20000},
    {"audioStream", "kva", "KV Audio 16 kbps voice", 7, 16000},
    {"audioStream", "kva", "KV Audio 32 kbps music", 21, 32000},
    {"audioStream", "kvvoice", "KV Voice 8 kbps", 0, 8000},
    {"audioStream", "kvvoice", "KV Voice 16 kbps", 1, 16000},
};

const int kCodecOfferCount = static_cast<int>(sizeof(kCodecOffers) / sizeof(kCodecOffers[0]));
