object SpectrumForm3: TSpectrumForm3
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Spectrum Display 3'
  ClientHeight = 399
  ClientWidth = 641
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
