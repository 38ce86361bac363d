// Reading rectangles of a Direct3D 12 swap chain buffer back before the frame is presented.
#pragma once

#include <d3d12.h>
#include <wrl/client.h>

#include <functional>
#include <vector>

#include "frame_read_back.hpp"

namespace kx::platform {

class D3D12FrameCapture {
public:
    // Moves the target from one state to another in the list that drew the frame.
    using Transition = std::function<void(D3D12_RESOURCE_STATES, D3D12_RESOURCE_STATES)>;

    // Records, into the list that drew the frame, the copy of the rectangles out of the target
    // (a buffer of the R8G8B8A8 swap chain in the render-target state, which it is left in) into
    // a buffer the CPU can read.
    D3D12FrameCapture(ID3D12Device* device, ID3D12GraphicsCommandList* list, ID3D12Resource* target,
                      const Transition& transition, const std::vector<PixelRect>& rects);

    // Once the list has run: one picture per rectangle; none when the read-back buffer could not
    // be made or mapped.
    std::vector<Picture> pictures() const;

private:
    struct Placed {
        PixelRect rect;
        D3D12_PLACED_SUBRESOURCE_FOOTPRINT footprint;
    };
    Microsoft::WRL::ComPtr<ID3D12Resource> buffer_;
    std::vector<Placed> placed_;
};

}  // namespace kx::platform
