object SpectrumForm1: TSpectrumForm1
  Left = 0
  Top = 0
  BorderStyle = bsSingle
  Caption = 'Spectrum Display 1'
  ClientHeight = 411
  ClientWidth = 649
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
end
