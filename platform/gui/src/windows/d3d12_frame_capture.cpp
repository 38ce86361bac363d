/*
 * Copies rectangles of a swap chain buffer into one CPU-readable buffer, then turns them into
 * pictures. The constructor lays the rectangles out one after another, records their copies into
 * the drawing list between two state transitions, and keeps each rectangle's footprint. pictures()
 * must run only after that list has executed; it maps the buffer and reads each rectangle at its
 * footprint's offset. If the buffer cannot be created, buffer_ stays empty, no copy is recorded
 * and pictures() returns none.
 */
#include "windows/d3d12_frame_capture.hpp"

namespace kx::platform {
namespace {

// Rounds up to a multiple, so aligned(1000, 256) is 1024.
UINT64 aligned(UINT64 value, UINT64 alignment) {
    return (value + alignment - 1) / alignment * alignment;
}

}  // namespace

D3D12FrameCapture::D3D12FrameCapture(ID3D12Device* device, ID3D12GraphicsCommandList* list,
                                     ID3D12Resource* target, const Transition& transition,
                                     const std::vector<PixelRect>& rects) {
    // Rows of a copied texture start at 256-byte steps, each rectangle at a 512-byte one.
    UINT64 size = 0;
    // Worked layout: a 100×20 rectangle has a row pitch of aligned(400, 256) = 512, takes offset 0
    // and brings size to 10240. A following 10×10 one starts at aligned(10240, 512) = 10240, has a
    // pitch of 256 and ends at 12800.
    for (const PixelRect& rect : rects) {
        Placed placed{rect, {}};
        placed.footprint.Offset = aligned(size, D3D12_TEXTURE_DATA_PLACEMENT_ALIGNMENT);
        placed.footprint.Footprint.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
        placed.footprint.Footprint.Width = static_cast<UINT>(rect.width);
        placed.footprint.Footprint.Height = static_cast<UINT>(rect.height);
        placed.footprint.Footprint.Depth = 1;
        placed.footprint.Footprint.RowPitch = static_cast<UINT>(
            aligned(static_cast<UINT64>(rect.width) * 4, D3D12_TEXTURE_DATA_PITCH_ALIGNMENT));
        size = placed.footprint.Offset +
               UINT64(placed.footprint.Footprint.RowPitch) * static_cast<UINT64>(rect.height);
        placed_.push_back(placed);
    }
    D3D12_HEAP_PROPERTIES heap = {};
    heap.Type = D3D12_HEAP_TYPE_READBACK;
    D3D12_RESOURCE_DESC desc = {};
    desc.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    // With no rectangles size stays 0, and a buffer of zero width cannot be created, so one byte
    // is asked for.
    desc.Width = size > 0 ? size : 1;
    desc.Height = 1;
    desc.DepthOrArraySize = 1;
    desc.MipLevels = 1;
    desc.SampleDesc.Count = 1;
    desc.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    if (FAILED(device->CreateCommittedResource(&heap, D3D12_HEAP_FLAG_NONE, &desc,
                                               D3D12_RESOURCE_STATE_COPY_DEST, nullptr,
                                               IID_PPV_ARGS(&buffer_)))) {
        buffer_.Reset();
        return;
    }
    // The copies need the target as a copy source; afterwards it goes back to the render-target
    // state the caller left it in.
    transition(D3D12_RESOURCE_STATE_RENDER_TARGET, D3D12_RESOURCE_STATE_COPY_SOURCE);
    for (const Placed& placed : placed_) {
        // An empty rectangle keeps its footprint, and so still gets a picture, but copies nothing.
        if (placed.rect.width <= 0 || placed.rect.height <= 0) continue;
        D3D12_TEXTURE_COPY_LOCATION to = {};
        to.pResource = buffer_.Get();
        to.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
        to.PlacedFootprint = placed.footprint;
        D3D12_TEXTURE_COPY_LOCATION from = {};
        from.pResource = target;
        from.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        from.SubresourceIndex = 0;
        const PixelRect& r = placed.rect;
        D3D12_BOX box = {};
        box.left = static_cast<UINT>(r.x);
        box.top = static_cast<UINT>(r.y);
        box.right = static_cast<UINT>(r.x + r.width);
        box.bottom = static_cast<UINT>(r.y + r.height);
        box.back = 1;
        list->CopyTextureRegion(&to, 0, 0, 0, &from, &box);
    }
    transition(D3D12_RESOURCE_STATE_COPY_SOURCE, D3D12_RESOURCE_STATE_RENDER_TARGET);
}

std::vector<Picture> D3D12FrameCapture::pictures() const {
    std::vector<Picture> pictures;
    void* data = nullptr;
    // A null read range maps the whole buffer for reading.
    if (!buffer_ || FAILED(buffer_->Map(0, nullptr, &data))) return pictures;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (const Placed& placed : placed_) {
        pictures.push_back(picture_from_rows(bytes + placed.footprint.Offset,
                                             placed.footprint.Footprint.RowPitch, placed.rect.width,
                                             placed.rect.height, true, false));
    }
    // An empty written range tells Direct3D that the CPU changed nothing in the buffer.
    const D3D12_RANGE nothing_written{0, 0};
    buffer_->Unmap(0, &nothing_written);
    return pictures;
}

}  // namespace kx::platform
