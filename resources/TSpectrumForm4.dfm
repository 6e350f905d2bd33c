object SpectrumForm4: TSpectrumForm4
  Left = 0
  Top = 0
  BorderStyle = bsSizeable
  Caption = 'Spectrum Display 4'
  ClientHeight = 419
  ClientWidth = 641
  Color = clBtnFace
  Position = poDesktopCenter
  Visible = False
end
